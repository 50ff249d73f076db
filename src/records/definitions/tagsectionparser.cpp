/*
 * Turns the lines of a tag section into tag table entries. ParseTagSection picks out the TAG
 * lines, ParseTagLine cuts each into tag, title and options, and ParseTagOption applies the
 * options one after another to an entry not yet in the table. Option order matters: COLS creates
 * the sub-columns that a list of widths is then spread over. FinishEntry has to follow the last
 * option, because type and mask depend on whether sub-columns exist.
 */
#include "records/definitions/tagsectionparser.h"

#include "platform/text.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/definitionfile.h"
#include "records/definitions/definitionmessage.h"
#include "records/definitions/definitionsyntax.h"
#include "records/definitions/tagtable.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// L5 gives line mode with count 5, W12 word mode with count 12. A value of another form leaves the
// mode as it was.
void ApplyTrunc(TagEntry& entry, const std::string& value)
{
    if (value.empty())
        return;
    if (value == "NONE") {
        entry.truncMode = TagEntry::kTruncNever;
    } else if (value.front() == 'L') {
        entry.truncMode = TagEntry::kTruncLines;
        entry.truncCount = ParseDefinitionNumber(std::string_view(value).substr(1));
    } else if (value.front() == 'W') {
        entry.truncMode = TagEntry::kTruncWords;
        entry.truncCount = ParseDefinitionNumber(std::string_view(value).substr(1));
    }
    // Line or word mode with a count of zero falls back to the default; kTruncNever is exempt
    // because it carries no count.
    if (entry.truncMode != TagEntry::kTruncNever && entry.truncCount == 0)
        entry.truncMode = TagEntry::kTruncDefault;
}

void ApplyWidth(TagEntry& entry, const std::string& value)
{
    if (value.empty())
        return;
    // Widths go to sub-columns by position. After COLS=A|B|C, WIDTH=10|20 sets A to 10 and B to 20
    // while C keeps -1; surplus widths are dropped.
    if (!entry.subColumns.empty()) {
        std::size_t i = 0;
        for (const std::string& element : SplitDefinitionList(value)) {
            if (i == entry.subColumns.size())
                break;
            entry.subColumns[i++]->width = ParseDefinitionNumber(element);
        }
    } else if (value.find('|') != std::string::npos) {
        ShowDefinitionMessage("Subcolumn Width should come after names",
                              "Error in reading WIDTH option", MessageIcon::Stop);
    } else {
        entry.width = ParseDefinitionNumber(value);
    }
}

void ApplyCols(TagEntry& entry, const std::string& value)
{
    if (value.empty())
        return;
    // The first list stands, and the second is reported and dropped whole rather than appended.
    if (!entry.subColumns.empty()) {
        ShowDefinitionMessage("More than one COLS option found in paragraph",
                              "Error in reading COLS option", MessageIcon::Stop);
        return;
    }
    // Taken by value because the name is edited and then moved: Cell+Line becomes "Cell Line".
    for (std::string name : SplitDefinitionList(value)) {
        for (char& c : name)
            if (c == '+')
                c = ' ';
        entry.AddSubColumn(std::move(name), -1, 0);
    }
}

void ApplyType(TagEntry& entry, const std::string& value)
{
    static constexpr std::pair<const char*, std::int32_t> kTypes[] = {
        {"TEXT", TagEntry::kText},         {"NUM", TagEntry::kNumeric},
        {"CODEVALUE", TagEntry::kCodeValue}, {"IMAGE", TagEntry::kImage},
        {"STATUS", TagEntry::kStatus},     {"DRUGNAME", TagEntry::kDrugName},
        {"CASNUM", TagEntry::kCasNumber},  {"ICD9", TagEntry::kIcd9},
    };
    // The match is exact and case-sensitive; an unknown value leaves the type unchanged.
    for (const auto& [name, type] : kTypes)
        if (value == name)
            entry.type = type;
}

// An entry with sub-columns is a table; without a mask of its own every sub-column shows,
// as far as the 16 bits of the mask reach.
void FinishEntry(TagEntry& entry)
{
    if (entry.subColumns.empty())
        return;
    // Overrides whatever a TYPE option set.
    entry.type = TagEntry::kTable;
    if (entry.subColumnMask == 0) {
        std::size_t count = entry.subColumns.size();
        // Three sub-columns give (1 << 3) - 1 = 7, bits 0 to 2. The test for 16 also keeps the
        // shift within the width of the integer.
        entry.subColumnMask = count >= 16 ? 0xFFFF : static_cast<std::uint16_t>((1u << count) - 1);
    }
}

} // namespace

// Unknown keys are ignored, and the three flag options disregard their value. TCOLS=0 counts as no
// mask, so FinishEntry then shows the sub-columns.
void ParseTagOption(TagEntry& entry, const std::string& key, const std::string& value)
{
    if (key == "NOCHART")
        entry.inChart = false;
    else if (key == "DEFCOL")
        entry.defaultColumn = true;
    else if (key == "TITLE")
        entry.title = true;
    else if (key == "TCOLS")
        entry.subColumnMask = static_cast<std::uint16_t>(ParseDefinitionNumber(value));
    else if (key == "TRUNC")
        ApplyTrunc(entry, value);
    else if (key == "WIDTH")
        ApplyWidth(entry, value);
    else if (key == "COLS")
        ApplyCols(entry, value);
    else if (key == "TYPE")
        ApplyType(entry, value);
}

bool ParseTagLine(const std::string& value, TagTable& table)
{
    std::size_t blank = value.find(' ');
    if (blank == std::string::npos)
        return false;
    auto entry = std::make_unique<TagEntry>();
    entry->tag = value.substr(0, blank);
    std::size_t caret = value.find('^', blank);
    // For "AB Title^WIDTH=9" the blank is at 2 and the caret at 8, so 6 characters are taken and
    // trimmed to "Title". Without a caret, npos as the length takes the rest of the line.
    entry->name = TrimWhiteSpace(std::string_view(value).substr(
        blank, caret == std::string::npos ? caret : caret - blank));
    if (caret != std::string::npos) {
        std::string key;
        std::string optionValue;
        for (const std::string& option : SplitOptions(std::string_view(value).substr(caret)))
            if (SplitOption(option, key, optionValue))
                ParseTagOption(*entry, key, optionValue);
    }
    FinishEntry(*entry);
    if (entry->tag.empty() || entry->name.empty())
        return false;
    table.AddEntry(std::move(entry));
    return true;
}

void ParseTagSection(DefinitionFile& file, DBInformation& info)
{
    std::string line;
    std::string value;
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        if (MatchKeyword(line, "END_TAGS"))
            break;
        // The result is not used: a line lacking a tag or title adds nothing and reading goes on.
        // A tag given twice makes two entries, of which FindByTag returns the first.
        if (MatchKeywordValue(line, "TAG", value))
            ParseTagLine(value, *info.GetTagTable());
    }
}
