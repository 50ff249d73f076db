/*
 * Opens the program's help file with the desktop's own viewer, or tells the user that it could
 * not. ShowHelpFile returns true only when the desktop took the file; in the other cases it shows
 * a message box and returns false.
 */
#include "platform/ui/helpfile.h"

#include "platform/gxapp.h"
#include "platform/stringtable.h"
#include "platform/ui/qtuiservices.h"
#include "platform/uiservices.h"

#include <QDesktopServices>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <filesystem>

namespace {

constexpr int kNoHelpFileText = 31660;
constexpr int kHelpCaption = 31661;

} // namespace

std::string InstalledHelpFilePath()
{
    const gxApp* app = gxApp::Instance();
    // Without an application object the path is empty, which ShowHelpFile treats like a missing
    // file.
    return app ? app->HelpFilePath() : std::string{};
}

bool ShowHelpFile(QWidget* parent, int /*context*/)
{
    const std::string path = InstalledHelpFilePath();
    std::error_code ec;
    // The overload with ec reports a file system error as false instead of throwing.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        // Only the program's own installed file is handed to the desktop, never a name from
        // outside.
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()))))
            return true;
    }
    // request keeps a pointer to owner, so owner has to live until ShowMessageBox returns.
    QtWidgetWindow owner(parent);
    MessageBoxRequest request;
    request.owner = parent ? &owner : UserInterface().MainWindow();
    request.caption = ResourceString(kHelpCaption);
    request.text = ResourceString(kNoHelpFileText);
    request.icon = MessageIcon::Information;
    UserInterface().ShowMessageBox(request);
    return false;
}
