/*
 * Classifies transcript lines, letting a fixed prefix turn a plain text line into an image
 * reference whose file is sought inside the transcript's folder.
 */
#include "readers/qotexter.h"

#include "readers/imagereference.h"

#include <string_view>
#include <utility>

namespace {
constexpr std::string_view kPrefix = QOTexter::kImageLinePrefix;
// The prefix, a blank and at least one character of the name.
constexpr std::size_t kShortestImageLine = 18;
} // namespace

QOTexter::QOTexter(std::istream* in, std::filesystem::path folder)
    : AsciiTexter(in, std::move(folder))
{
}

int QOTexter::Kind()
{
    if (!KindKnown() && AsciiTexter::Kind() == kText && Text().starts_with(kPrefix))
        SetKind(kImageReference);
    return AsciiTexter::Kind();
}

bool QOTexter::GetImageReference(std::string& path)
{
    const std::string& line = Text();
    // The prefix alone has 16 characters: such a line is still an image reference but names no
    // file. "Processing image fig1.gif" passes " fig1.gif" on, and the resolution trims the blank.
    if (line.size() < kShortestImageLine || !line.starts_with(kPrefix))
        return false;
    const auto resolved =
        ResolveImageReference(Folder(), std::string_view(line).substr(kPrefix.size()));
    if (!resolved)
        return false;
    path = resolved->string();
    return true;
}
