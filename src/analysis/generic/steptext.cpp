/*
 * Cuts field text into lines, entries and column cells, and turns results back into line lists,
 * record items and ISO dates. Lines and Entries collect the tokens of a tokenizer; AppendLine
 * holds the joining rule that AppendToItem builds on. AddItemIfNotEmpty ignores a null record and
 * an empty value, so EarliestDate::WriteItem can pass on an empty Iso() unchecked. EarliestDate
 * carries its state from one Offer to the next.
 */
#include "analysis/generic/steptext.h"

#include "records/dates/datetime.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/text/chartokenizer.h"
#include "records/text/stringtokenizer.h"

#include <algorithm>
#include <memory>

namespace steptext {

std::vector<std::string> Lines(const std::string& text, const char* moreDelimiters)
{
    std::vector<std::string> lines;
    CharTokenizer tokens(text, 1);
    tokens.AddDelimiters(moreDelimiters);
    for (tokens.First(); tokens.HasToken(); tokens.Next())
        if (!tokens.Token().empty())
            lines.push_back(tokens.Token());
    return lines;
}

std::vector<std::string> Entries(const std::string& text, const char* sep, bool keepEmpty)
{
    std::vector<std::string> entries;
    StringTokenizer tokens(text, sep, 0);
    for (tokens.First(); tokens.HasToken(); tokens.Next())
        if (keepEmpty || !tokens.Token().empty())
            entries.push_back(tokens.Token());
    return entries;
}

// With widths 4 and -1, the row "123456 AB" first ends its column at 4, inside the number, moves
// the end to 6 and gives "123456"; the rest starts at 6 and gives "AB". Targets behind the row's
// end are not written and keep the caller's values.
void SplitPushedColumns(const std::string& row, std::initializer_list<FixedWidthField> fields)
{
    const auto isWhite = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t used = 0;
    for (const FixedWidthField& f : fields) {
        // A null target ends the whole cut, not just its own column.
        if (!f.target)
            return;
        if (f.width < 0 || used >= row.size()) {
            if (f.width < 0 || used < row.size())
                *f.target = StripBlanks(std::string_view(row).substr(std::min(used, row.size())));
            return;
        }
        // A width of 0 gives an empty cell: the loop below needs end > used, which also keeps
        // row[end - 1] inside the row.
        std::size_t end = std::min(used + static_cast<std::size_t>(f.width), row.size());
        // A word across the column's end belongs to this column: the host pushed it on.
        while (end > used && end < row.size() && !isWhite(row[end - 1]) && !isWhite(row[end]))
            ++end;
        *f.target = StripBlanks(std::string_view(row).substr(used, end - used));
        used = end;
        if (used >= row.size())
            return;
    }
}

void AppendLine(std::string& list, std::string_view line)
{
    // An empty list stands for "no line yet", so an empty first line leaves no trace here, whereas
    // JoinLines goes by index and keeps its line feed.
    if (!list.empty())
        list += '\n';
    list += line;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return joined;
}

std::string StripBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks only must leave here, because substr throws when it starts at npos.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool BeginsWithUs(std::string_view text)
{
    return text.size() >= 2 && (text[0] == 'u' || text[0] == 'U') &&
           (text[1] == 's' || text[1] == 'S');
}

void AddItemIfNotEmpty(TagDoc* record, const char* tag, const std::string& value)
{
    if (record && !value.empty())
        record->AddItem(std::make_unique<TagItem>(tag, value.c_str()));
}

void AppendToItem(TagDoc* record, const char* tag, const std::string& value)
{
    if (!record || value.empty())
        return;
    TagItem* item = record->FindItem(tag);
    if (!item) {
        record->AddItem(std::make_unique<TagItem>(tag, value.c_str()));
        return;
    }
    // Works on a copy, with a null string taken as empty: "A" and the value "B" give "A\nB".
    std::string joined = item->GetString() ? item->GetString() : "";
    AppendLine(joined, value);
    item->SetString(joined.c_str());
}

std::string IsoDate(const DateTime& date)
{
    std::string iso;
    date.FormatIsoDate(iso);
    return iso;
}

std::string IsoDateOrText(std::string_view text)
{
    DateTime date = DateTime::Undated();
    if (!date.ParseDateText(text))
        return std::string(text);
    return IsoDate(date);
}

EarliestDate::EarliestDate(Start start)
{
    if (start == NotLaterThanToday)
        earliest_.emplace_back();
}

// Defined where DateTime is a complete type, which destroying the vector needs; the header only
// declares it.
EarliestDate::~EarliestDate() = default;

// An equal date changes nothing. With NotLaterThanToday the slot is filled from the start, so
// found_ turns true only once an earlier date comes.
void EarliestDate::Offer(const DateTime& date)
{
    if (earliest_.empty()) {
        earliest_.push_back(date);
        found_ = true;
    } else if (earliest_.front() > date) {
        earliest_.front() = date;
        found_ = true;
    }
}

bool EarliestDate::OfferText(std::string_view text)
{
    DateTime date = DateTime::Undated();
    if (!date.ParseDateText(text))
        return false;
    Offer(date);
    return true;
}

std::string EarliestDate::Iso() const
{
    // Asks found_ and not the vector, which may hold just the starting moment that nobody offered.
    return found_ ? IsoDate(earliest_.front()) : std::string();
}

void EarliestDate::WriteItem(TagDoc* record, const char* tag) const
{
    AddItemIfNotEmpty(record, tag, Iso());
}

} // namespace steptext
