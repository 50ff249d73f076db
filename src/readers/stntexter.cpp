/*
 * Recognizes the image lines of a plain transcript and resolves the file name after the prefix
 * against the transcript's folder; the other behaviour comes from AsciiTexter.
 */
#include "readers/stntexter.h"

#include "readers/imagereference.h"

#include <string_view>
#include <utility>

namespace {
constexpr std::string_view kPrefix = STNTexter::kImageLinePrefix;
} // namespace

STNTexter::STNTexter(std::istream* in, std::filesystem::path folder)
    : AsciiTexter(in, std::move(folder))
{
}

int STNTexter::Kind()
{
    if (!KindKnown() && AsciiTexter::Kind() == kText && Text().starts_with(kPrefix))
        SetKind(kImageReference);
    return AsciiTexter::Kind();
}

bool STNTexter::GetImageReference(std::string& path)
{
    const std::string& line = Text();
    // A line holding just the prefix still has the image-reference kind, but gives no path here.
    if (line.size() <= kPrefix.size() || !line.starts_with(kPrefix))
        return false;
    const auto resolved =
        ResolveImageReference(Folder(), std::string_view(line).substr(kPrefix.size()));
    if (!resolved)
        return false;
    path = resolved->string();
    return true;
}
