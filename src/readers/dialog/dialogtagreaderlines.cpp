// The line tests of the Dialog TAG reader: item lines and their formats, record headers,
// copyright lines, record ends, tag lines, image fields and the clean-up of field text.
//
// The host writes the broken bar 0xA6 where a bar may stand; it and the non-breaking space
// 0xA0 are compared as unsigned bytes, so they match whatever the signedness of char.

#include "readers/dialog/dialogtagreader.h"

#include "platform/text.h"
#include "readers/imagepath.h"
#include "readers/rawrecorditem.h"
#include "readers/readertext.h"

#include <string>
#include <string_view>

namespace {

constexpr unsigned char kBrokenBar = 0xA6;

constexpr std::string_view kFileNumberHeader = "FN- DIALOG(R)";
constexpr std::string_view kCopyrightHeader = "CZ- DIALOG(R)File ";
constexpr std::string_view kCopyrightLine = "CZ- (c)";
constexpr std::string_view kFormatOnly = " format only";
constexpr std::string_view kItemWord = "(Item ";
constexpr std::string_view kInsertLine = "{INSERT ";
constexpr std::string_view kInsertImage = "{INSERT IMAGE";

bool IsByte(char c, unsigned char byte)
{
    return static_cast<unsigned char>(c) == byte;
}

bool IsBar(char c)
{
    return c == '|' || IsByte(c, kBrokenBar);
}

// From index on, or empty past the end.
std::string_view From(std::string_view text, std::size_t index)
{
    return index < text.size() ? text.substr(index) : std::string_view();
}

// Moves at past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t from = at;
    while (at < text.size() && IsAsciiDigit(text[at]))
        ++at;
    return at > from;
}

// The host ends the lines of a tagged display with "|" (or the broken bar): a copyright taken
// from such a line keeps neither the bar nor the blanks before it.
std::string WithoutTrailingBars(std::string_view text)
{
    text = TrimTrailingWhiteSpace(text);
    while (!text.empty() && IsBar(text.back()))
        text = TrimTrailingWhiteSpace(text.substr(0, text.size() - 1));
    return std::string(text);
}

bool SkipWhiteSpace(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    return true;
}

// The text between the first double quote at or after from and the next one (to the end of
// the text when there is no second one).
std::string_view Quoted(std::string_view text, std::size_t open)
{
    const std::size_t start = open + 1;
    const std::size_t close = text.find('"', start);
    return text.substr(start, close == std::string_view::npos ? std::string_view::npos
                                                               : close - start);
}

std::string ResolvedOrEmpty(const std::filesystem::path& folder, std::string_view name)
{
    const auto path = ResolveImageReference(folder, name);
    return path ? path->string() : std::string();
}

} // namespace

bool DialogTAGReader::IsFormatSpec(std::string_view format)
{
    tagFormat_ = false;
    if (format.empty())
        return false;
    std::size_t at = 0;
    // "U5": the same format in its unformatted variant.
    if (format.size() > 1 && (format[0] == 'u' || format[0] == 'U') && IsAsciiDigit(format[1]))
        at = 1;
    if (at < format.size() && IsAsciiDigit(format[at])) {
        SkipDigits(format, at);
        const std::string_view rest = format.substr(at);
        // K and H formats show the record in a layout of their own, not tagged.
        if (rest.size() == 2 && rest[0] == ',' &&
            (ToAsciiUpper(rest[1]) == 'K' || ToAsciiUpper(rest[1]) == 'H'))
            return true;
        if (format.size() - at > 1 && format[at] == ',')
            ++at;
    }
    // Letter pairs naming fields, separated by commas: "TI,AB,PN".
    bool first = true;
    while (at < format.size()) {
        if (!first) {
            if (format[at] != ',')
                return false;
            ++at;
        }
        if (format.size() - at < 2 || !IsAsciiAlpha(format[at]) ||
            !(IsAsciiAlpha(format[at + 1]) || IsAsciiDigit(format[at + 1])))
            return false;
        at += 2;
        first = false;
    }
    tagFormat_ = true;
    return true;
}

std::optional<std::string> DialogTAGReader::ParseItemLine(std::string_view line)
{
    if (line.size() < 6)
        return std::nullopt;
    std::size_t at = 0;
    while (at < line.size() && IsBlankOrTab(line[at]))
        ++at;
    if (!SkipDigits(line, at) || at >= line.size() || line[at] != '/')
        return std::nullopt;
    const std::size_t formatStart = ++at;
    const std::size_t formatEnd = line.find('/', formatStart);
    if (formatEnd == std::string_view::npos || formatEnd == formatStart ||
        !IsFormatSpec(line.substr(formatStart, formatEnd - formatStart)))
        return std::nullopt;
    at = formatEnd + 1;
    if (!SkipDigits(line, at))
        return std::nullopt;
    const std::size_t numberEnd = at;

    const std::string_view content = TrimTrailingWhiteSpace(line);
    if (content.back() == ')') {
        SkipWhiteSpace(line, at);
        if (line.substr(at, kItemWord.size()) != kItemWord)
            return std::nullopt;
        return std::string(TrimWhiteSpace(line.substr(0, at)));
    }
    at = numberEnd;
    SkipWhiteSpace(line, at);
    if (at != line.size())
        return std::nullopt;
    return std::string(TrimWhiteSpace(line));
}

std::optional<DialogTAGReader::RecordHeader>
DialogTAGReader::ParseRecordHeader(std::string_view line) const
{
    if (line.size() < 19)
        return std::nullopt;
    bool copyrightForm = false;
    if (line.starts_with(kFileNumberHeader))
        copyrightForm = false;
    else if (tagFormat_ && line.starts_with(kCopyrightHeader))
        copyrightForm = true;
    else
        return std::nullopt;

    std::size_t at = kFileNumberHeader.size();
    if (line[at] == ' ')
        ++at;
    if (line.substr(at, 5) != "File ")
        return std::nullopt;
    at += 5;
    SkipWhiteSpace(line, at);
    const std::size_t digits = at;
    while (at < line.size() && at - digits < 3 && IsAsciiDigit(line[at]))
        ++at;
    if (at == digits || at >= line.size() || line[at] != ':')
        return std::nullopt;
    RecordHeader header;
    header.database = std::string(line.substr(digits, at - digits));
    if (copyrightForm)
        header.rest = WithoutTrailingBars(From(line, at + 1));
    return header;
}

std::optional<std::string> DialogTAGReader::ParseCopyright(std::string_view line)
{
    if (line.size() <= 9 || !line.starts_with(kCopyrightLine))
        return std::nullopt;
    const std::string_view after = line.substr(kCopyrightLine.size());
    if (after.size() >= kFormatOnly.size() &&
        EqualsIgnoringAsciiCase(after.substr(0, kFormatOnly.size()), kFormatOnly))
        return std::string();
    return WithoutTrailingBars(line.substr(4));
}

bool DialogTAGReader::EndsWithBar(std::string_view line)
{
    const std::string_view content = TrimTrailingWhiteSpace(line);
    return !content.empty() && IsBar(content.back());
}

bool DialogTAGReader::IsRecordEnd(std::string_view line)
{
    if (line.empty())
        return true;
    if (afterDoubleBar_) {
        // After a field closed with two bars only a further field keeps the record open.
        afterDoubleBar_ = false;
        if (line.front() == '?')
            return true;
        if (ParseTagLine(line).tag.empty())
            return true;
    }
    if (line.front() == '?') // the host's prompt
        return true;
    const std::string_view content = TrimTrailingWhiteSpace(line);
    if (content.size() >= 2) {
        const char last = content[content.size() - 1];
        const char before = content[content.size() - 2];
        const bool bars = (last == '|' && before == '|') ||
                          (IsByte(last, kBrokenBar) && IsByte(before, kBrokenBar));
        if (bars) {
            if (line.size() < 6)
                return true;
            afterDoubleBar_ = true;
            return false;
        }
    }
    return ParseItemLine(line).has_value() || ParseRecordHeader(line).has_value();
}

DialogTAGReader::TagLine DialogTAGReader::ParseTagLine(std::string_view line)
{
    TagLine result;
    if (line.size() < 3)
        return result;
    if (!layoutDecided_ && line.starts_with("   ") && !TrimWhiteSpace(line).empty()) {
        layoutDecided_ = true;
        indentedContinuation_ = true;
    }
    if (line[2] == '-') {
        result.tag = std::string(TrimTrailingWhiteSpace(line.substr(0, 2)));
        result.text = std::string(From(line, 4));
        return result;
    }
    if (line.size() >= 4 && line[0] == ' ' && line[3] == '-') {
        if (line[1] != ' ' && line[2] != ' ') {
            result.tag = std::string(line.substr(1, 2));
            result.text = std::string(From(line, 5));
        } else {
            result.text = std::string(TrimLeadingWhiteSpace(line));
        }
        return result;
    }
    if (line.starts_with(kInsertLine)) {
        result.text = std::string(line);
        return result;
    }
    // A continuation line.
    if (!layoutDecided_) {
        layoutDecided_ = true;
        indentedContinuation_ = false;
    }
    if (!indentedContinuation_) {
        // Where the capture wrapped lines at the margin a continuation is text from its first
        // byte; cutting an indent would drop the words it begins with.
        result.text = std::string(line);
    } else if (line.size() > 4) {
        result.text = std::string(line[3] == ' ' ? line.substr(4) : TrimLeadingWhiteSpace(line));
    } else {
        result.text = std::string(line);
    }
    return result;
}

void DialogTAGReader::ConvertImageItem(RawRecordItem& item) const
{
    // A reference that names no file inside the transcript's folder stays the field's text,
    // so that the record tells which picture it could not show.
    const std::string_view text = item.text;
    if (text.starts_with(kInsertImage)) {
        // {INSERT IMAGE "name"}: a file the capture software saved in the image folder.
        const std::size_t open = text.find('"');
        if (open == std::string_view::npos || open + 3 >= text.size())
            return;
        std::string path = ResolvedOrEmpty(imageFolder_, Quoted(text, open));
        if (path.empty())
            return;
        item.kind = RawRecordItem::kImageFile;
        item.text = std::move(path);
        return;
    }
    const std::size_t img = text.find("<img");
    if (img == std::string_view::npos)
        return;
    const std::size_t src = text.find("src=\"", img + 4);
    if (src == std::string_view::npos || src + 6 >= text.size())
        return;
    std::string path = ResolvedOrEmpty(inputFolder_, Quoted(text, src + 4));
    if (path.empty())
        return;
    item.kind = RawRecordItem::kImageFile;
    item.text = std::move(path);
}

void DialogTAGReader::CleanTranscriptText(std::string& text)
{
    if (text.size() >= 2 && text.back() == ' ' && text[text.size() - 2] == '|')
        text.pop_back();
    for (int i = 0; i < 2 && !text.empty() && text.back() == '|'; ++i)
        text.pop_back();
    for (char& c : text) {
        if (c == '_')
            c = '\t';
        else if (c == '^' || IsBar(c))
            c = '\n';
    }
}
