/*
 * Recognises image lines by a prefix given at construction: Kind reclassifies a plain text line,
 * and GetImageReference turns the name on it into a path inside the folder.
 */
#include "readers/imagelinetexter.h"

#include "readers/imagepath.h"

#include <utility>

ImageLineTexter::ImageLineTexter(std::istream* in, std::filesystem::path folder,
                                 ImageLineForm form)
    : AsciiTexter(in, std::move(folder)), form_(form)
{
}

int ImageLineTexter::Kind()
{
    // The base class has to classify the line first, since only plain text may be reclassified.
    if (!KindKnown() && AsciiTexter::Kind() == kText && form_.Begins(Text()))
        SetKind(kImageReference);
    return AsciiTexter::Kind();
}

bool ImageLineTexter::GetImageReference(std::string& path)
{
    const std::optional<std::string_view> name = form_.NameIn(Text());
    if (!name)
        return false;
    const auto resolved = ResolveImageReference(Folder(), *name);
    if (!resolved)
        return false;
    path = resolved->string();
    return true;
}
