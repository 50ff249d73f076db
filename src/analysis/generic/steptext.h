#pragma once
// The line, entry and date handling that the family steps of the patent family, MicroPatent,
// bibliographic, GenomeQuest and PatBase records share: their fields are lines between line
// ends or entries between separators, and what they write back are lines in the tag
// vocabulary's form (joined by one line feed) and dates in the records' form.

#include "records/text/stringeditor.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class DateTime;
class TagDoc;

namespace steptext {

// The non-empty lines of text; a run of line ends (CR, LF and the characters of
// moreDelimiters) counts as one.
std::vector<std::string> Lines(const std::string& text, const char* moreDelimiters = nullptr);
// The entries of text between occurrences of sep, each without blanks at both ends; empty
// ones are kept only with keepEmpty.
std::vector<std::string> Entries(const std::string& text, const char* sep, bool keepEmpty = false);
// The first N parts of text between occurrences of sep (StringEditor::SplitIntoParts: the
// last part keeps the rest, a missing part is empty).
template <std::size_t N>
std::array<std::string, N> Parts(std::string text, const char* sep)
{
    std::array<std::string, N> parts;
    StringEditor(text).SplitIntoParts(sep, parts);
    return parts;
}

// Cuts a row of a host's fixed-column table into the fields given (StringEditor::
// SplitFixedWidths: each trimmed of blanks, -1 the rest), read by its words: where a word
// runs across a column's end, as when a number wider than its column pushes the rest of the
// row right, the column ends behind that word and the columns after it start that much
// later. The positions alone tell only where a cell is empty.
void SplitPushedColumns(const std::string& row, std::initializer_list<FixedWidthField> fields);

// Appends line to list, after one line feed when list is not empty.
void AppendLine(std::string& list, std::string_view line);
// The lines joined with one line feed between them.
std::string JoinLines(const std::vector<std::string>& lines);

// The text without blanks (the space character only) at both ends.
std::string StripBlanks(std::string_view text);
// True when the first two characters of text are "us" in any case.
bool BeginsWithUs(std::string_view text);

// Adds the string item (tag, value) unless value is empty or there is no record.
void AddItemIfNotEmpty(TagDoc* record, const char* tag, const std::string& value);
// Appends value to the string of the record's first item of tag, after a line feed when that
// string is not empty; adds the item (tag, value) when the record has none. Nothing for an
// empty value.
void AppendToItem(TagDoc* record, const char* tag, const std::string& value);

// The date as "%04d-%02d-%02d".
std::string IsoDate(const DateTime& date);
// The text as "%04d-%02d-%02d" when DateTime::ParseDateText reads it; the text as given
// otherwise, so that a date a host wrote in no known notation is kept, not lost.
std::string IsoDateOrText(std::string_view text);

// The earliest of the dates offered. It starts as no date, or, made with
// NotLaterThanToday, as the current moment, so that no date after today is ever taken.
class EarliestDate {
public:
    enum Start { FromFirstDate, NotLaterThanToday };
    explicit EarliestDate(Start start = FromFirstDate);
    EarliestDate(const EarliestDate&) = default;
    EarliestDate& operator=(const EarliestDate&) = default;
    ~EarliestDate();

    // Takes the date when it is earlier than the earliest so far (or the first one).
    void Offer(const DateTime& date);
    // Parses text with DateTime::ParseDateText and offers it; true when it parsed.
    bool OfferText(std::string_view text);
    bool Found() const { return found_; }
    // "%04d-%02d-%02d" of the earliest date; empty when none was found.
    std::string Iso() const;
    // Writes the item (tag, Iso()) when a date was found.
    void WriteItem(TagDoc* record, const char* tag) const;

private:
    std::vector<DateTime> earliest_; // none or one; DateTime needs no default construction
    bool found_ = false;
};

} // namespace steptext
