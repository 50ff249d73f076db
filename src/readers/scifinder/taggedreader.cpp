#include "readers/scifinder/taggedreader.h"

#include "platform/text.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kCopyright = "Copyright (c)";
constexpr std::string_view kSociety = "american chemical society";

std::string_view SkipWhiteSpace(std::string_view text)
{
    return TrimLeadingWhiteSpace(text);
}

} // namespace

TaggedReader::TaggedReader(std::istream* in, const char*) : TagExportReader(in) {}

std::optional<std::string> TaggedReader::ParseCopyrightLine(std::string_view line)
{
    if (line.size() <= 24 || !StartsWithIgnoringCase(line, kCopyright))
        return std::nullopt;
    const std::string_view rest = SkipWhiteSpace(line.substr(kCopyright.size()));
    // The size test comes first because the digits and rest[4] are read without a check of their
    // own. "2004 American" passes with the blank at index 4; "20045 American" fails there.
    if (rest.size() < 5 || !std::all_of(rest.begin(), rest.begin() + 4, IsAsciiDigit) ||
        !IsWhiteSpace(rest[4]))
        return std::nullopt;
    if (!StartsWithIgnoringCase(SkipWhiteSpace(rest.substr(5)), kSociety))
        return std::nullopt;
    if (rest.starts_with("19"))
        return std::string("CACD19");
    if (rest.starts_with("20"))
        return std::string("CACD20");
    return std::nullopt;
}

bool TaggedReader::Recognize()
{
    const auto line = FirstTextLine();
    if (!line)
        return false;
    auto database = ParseCopyrightLine(*line);
    if (!database)
        return false;
    database_ = std::move(*database);
    return true;
}

int TaggedReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    ReaderProgress progress(status, Size());
    std::unique_ptr<RecordInfo> open;
    long lastEnd = 0;
    const auto close = [&] {
        open->length = lastEnd - open->offset;
        list.push_back(std::move(open));
    };
    for (LineReader& lines = Rewound(); lines.HasLine(); lines.NextLine()) {
        const std::string_view line = CurrentLine();
        if (ParseCopyrightLine(line)) {
            if (open)
                close();
            open = std::make_unique<RecordInfo>();
            open->database = database_;
            open->offset = lines.LineStart();
            lastEnd = lines.LineEnd();
        } else if (open && !TrimLeadingWhiteSpace(line).empty()) {
            // Blank lines leave lastEnd alone, so those trailing a record stay outside its length.
            lastEnd = lines.LineEnd();
        }
        if (progress.Step(lines.LineEnd()))
            return -1;
    }
    if (open)
        close();
    return static_cast<int>(list.size());
}

std::optional<TagExportReader::FieldLine> TaggedReader::ParseFieldLine(std::string_view line) const
{
    if (line.size() < 5)
        return std::nullopt;
    const std::size_t blank = line.find(' ');
    // For "AN   123" blank is 2, indexes 3 and 4 must be white space, and the value is "123". An
    // indented line has blank 0 and is refused.
    if (blank == 0 || blank == std::string_view::npos || blank + 2 >= line.size() ||
        !IsWhiteSpace(line[blank + 1]) || !IsWhiteSpace(line[blank + 2]))
        return std::nullopt;
    std::string_view value = line.substr(blank);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    return FieldLine{std::string(line.substr(0, blank)), std::string(value)};
}

void TaggedReader::AppendContinuation(std::string& text, std::string_view line) const
{
    text += '\n';
    if (line.size() >= 5)
        text += line;
}
