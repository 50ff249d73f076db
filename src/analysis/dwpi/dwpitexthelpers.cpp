/*
 * Holds the text and record helpers that the DWPI steps share. Steps split a field into lines or
 * parts, rebuild it with Cells for the columns and Join for the lines, and store derived values
 * through the item functions, which do nothing for a null record or an empty value. Date helpers
 * turn host dates into ISO form and keep the earliest of several.
 */
#include "analysis/dwpi/dwpitexthelpers.h"

#include "analysis/analysisclock.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"

#include <memory>

namespace dwpi {

void AddItemIfNotEmpty(TagDoc* record, const char* tag, const std::string& value)
{
    if (record && !value.empty())
        record->AddItem(std::make_unique<TagItem>(tag, value.c_str()));
}

void AppendLinesToItem(TagDoc* record, const char* tag, const std::string& lines)
{
    if (!record || lines.empty())
        return;
    TagItem* item = record->FindItem(tag);
    // An item under the tag that holds no string cannot be extended; it is left as it is and the
    // lines go into a new item.
    if (!item || item->GetType() != TagItem::kTypeString || !item->GetString()) {
        AddItemIfNotEmpty(record, tag, lines);
        return;
    }
    std::string joined = item->GetString();
    if (!joined.empty())
        joined += '\n';
    joined += lines;
    item->SetString(joined.c_str());
}

std::string StripBlanks(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

void StripBlanksInPlace(std::string& text)
{
    text = StripBlanks(text);
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += sep;
        out += parts[i];
    }
    return out;
}

std::string Cells(std::initializer_list<std::string_view> cells)
{
    std::string out;
    bool first = true;
    for (std::string_view cell : cells) {
        if (!first)
            out += '\t';
        out += cell;
        first = false;
    }
    return out;
}

// With max above 0 the last part takes the unsplit rest: "a;b;c" with max 2 gives "a" and "b;c". A
// max of 0 sets no limit. Empty text gives one empty part, so the result is never empty.
std::vector<std::string> SplitAt(std::string_view text, char sep, std::size_t max)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        if (max > 0 && parts.size() + 1 == max) {
            parts.emplace_back(text.substr(start));
            break;
        }
        const std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

std::vector<std::string> NonEmptyLines(const std::string& text, bool formFeeds)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    const char* ends = formFeeds ? "\r\n\f" : "\r\n";
    while (start < text.size()) {
        std::size_t end = text.find_first_of(ends, start);
        if (end == std::string::npos)
            end = text.size();
        // Dropping empty pieces also deals with "\r\n", whose two characters each end a line.
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Keeps empty lines and marks those ended by a form feed: "a\n\fb" gives "a", an empty marked line
// and "b". A line end at the very end of the text adds no further line.
std::vector<TextLine> AllLines(const std::string& text, bool formFeeds)
{
    std::vector<TextLine> lines;
    const char* ends = formFeeds ? "\n\f" : "\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(ends, start);
        const bool atEnd = end == std::string::npos;
        if (atEnd)
            end = text.size();
        TextLine line{text.substr(start, end - start), !atEnd && text[end] == '\f'};
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

namespace {

// What the date parsers start from. They set or clear the date whatever it held, so one
// value made once serves every parse, and no parse asks the clock for today.
DateTime ParseBase()
{
    static const DateTime base = AnalysisDate();
    return base;
}

} // namespace

std::string IsoDateOrAsIs(const std::string& date)
{
    // Each parse works on its own copy, so the shared base stays unchanged.
    DateTime parsed = ParseBase();
    if (!parsed.ParseDateText(date))
        return date;
    std::string iso;
    parsed.FormatIsoDate(iso);
    return iso;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Empty text and text that does not parse as a date are passed over, so callers can offer whatever
// they read.
void EarliestDate::Offer(const std::string& text)
{
    if (text.empty())
        return;
    DateTime parsed = ParseBase();
    if (!parsed.ParseDateText(text))
        return;
    if (!earliest_ || *earliest_ > parsed)
        earliest_ = parsed;
}

// Empty when no offered text was a date; AddItemIfNotEmpty then writes no item.
std::string EarliestDate::Iso() const
{
    std::string iso;
    if (earliest_)
        earliest_->FormatIsoDate(iso);
    return iso;
}

} // namespace dwpi
