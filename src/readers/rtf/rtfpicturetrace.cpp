/*
 * Keeps the picture trace: Refresh decides whether it is on, and the stream operators write only
 * then, flushing after each piece.
 */
#include "readers/rtf/rtfpicturetrace.h"

#include "platform/gxapp.h"
#include "platform/profile.h"

#include <string>

void RTFPictureTrace::Refresh()
{
    const gxApp* app = gxApp::Instance();
    on_ = app && GetPrivateProfileInt("Debug", "ReportRTFReadPict", 0, app->IniPath()) != 0;
    if (!on_ || opened_)
        return;
    // Set before the open, so a failed open is not retried and switching the trace off and on does
    // not truncate the file again.
    opened_ = true;
    const std::string path = std::string(app->ProgramDirectory()) + kFileName;
    file_.open(path, std::ios::binary | std::ios::trunc);
}

RTFPictureTrace& RTFPictureTrace::operator<<(std::string_view text)
{
    if (on_ && file_.is_open()) {
        file_.write(text.data(), static_cast<std::streamsize>(text.size()));
        file_.flush();
    }
    return *this;
}

RTFPictureTrace& RTFPictureTrace::operator<<(long number)
{
    return *this << std::string_view(std::to_string(number));
}
