#pragma once
// Small text pieces that every DWPI step shares: blank trimming of cells, lines and cells
// joined in the tag vocabulary's line form, a host date in the records' date form, and the
// earliest of several priority dates.

#include "records/dates/datetime.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TagDoc;

namespace dwpi {

// Adds the item (tag, value) to the record unless the value is empty or there is no record.
void AddItemIfNotEmpty(TagDoc* record, const char* tag, const std::string& value);
// Appends the lines to the record's item of that tag, or adds one: a record has one item of
// designated states however many of its fields name states.
void AppendLinesToItem(TagDoc* record, const char* tag, const std::string& lines);

// The text without blanks (the space character only) at both ends.
std::string StripBlanks(std::string_view text);
// The same in place.
void StripBlanksInPlace(std::string& text);

// The parts joined with sep between them.
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// One line of cells joined by tabs.
std::string Cells(std::initializer_list<std::string_view> cells);

// The text cut at every occurrence of sep; max > 0 keeps at most max parts, the last holding
// the rest of the text with its separators.
std::vector<std::string> SplitAt(std::string_view text, char sep, std::size_t max = 0);

// The lines of text that are not empty, without their line ends (CR, LF, and with
// formFeeds also form feeds).
std::vector<std::string> NonEmptyLines(const std::string& text, bool formFeeds = false);

// One line of a text whose lines may also end at form feeds.
struct TextLine {
    std::string text;
    bool endsWithFormFeed = false;
};

// Every line of text, empty ones included, cut at LF (a CR before it dropped) and, with
// formFeeds, at form feeds. A line end as the text's last character makes no empty last line.
std::vector<TextLine> AllLines(const std::string& text, bool formFeeds);

// The date as "%04d-%02d-%02d" when the date parsers read it, else the text as it stands.
std::string IsoDateOrAsIs(const std::string& date);

// Whether the text begins with prefix, ASCII letter case ignored.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Keeps the earliest of the dates offered that the date parsers read.
class EarliestDate {
public:
    void Offer(const std::string& text);
    bool Has() const { return earliest_.has_value(); }
    // "%04d-%02d-%02d"; empty when no date was read.
    std::string Iso() const;

private:
    std::optional<DateTime> earliest_;
};

} // namespace dwpi
