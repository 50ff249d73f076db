// "WPIDS:ADT" and "WPIDS:FDT": STN's application and filing details. Both come as free text,
// entries separated by ";" and further applications (or referenced patents) of the same
// publication by ",":
//
//   WO 2004035123 A1 WO 2003-EP11045 20031007; EP 1551234 A1 EP 2003-775123 20031007,
//   WO 2003-EP11045 20031007
//   EP 1551234 A1 Based on WO 2004035123
//
// or as a table under a "PATENT ..." header. In free text the parts are told apart by the
// normalisers: words join the patent number until it is one, and the application (or the
// referenced patent) likewise.

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/generic/steptext.h"
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/dwpi/dwpitablehelpers.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"
#include "records/text/chartokenizer.h"
#include "records/text/stringeditor.h"

#include <algorithm>
#include <vector>

namespace {

enum class Details { Applications, Filings };

// Collects the parts of one output line. An entry that follows a comma in free text has no number
// or kind of its own, and the filing readers leave date empty.
struct DetailEntry {
    std::string number;
    std::string kind;
    std::string description;
    std::string reference; // the application, or the referenced patent
    std::string date;
};

// Used for the number and kind cells, so a continuation entry still writes a blank in both columns
// and its other cells keep their places.
std::string OrBlank(const std::string& cell)
{
    return cell.empty() ? std::string(" ") : cell;
}

void WriteEntry(Details details, const DetailEntry& e, std::vector<std::string>& lines)
{
    // An entry is known by its patent number or its reference; with neither, as between two
    // separators in a row, no line is written, even if a description was read.
    if (e.number.empty() && e.reference.empty())
        return;
    if (details == Details::Applications) {
        // Applications have no description column: the description goes in front of the number in
        // the same cell. Filings keep the two in separate cells.
        const std::string application =
            e.description.empty() ? e.reference : e.description + " " + e.reference;
        lines.push_back(dwpi::Cells({OrBlank(e.number), OrBlank(e.kind), application, e.date}));
    } else {
        lines.push_back(
            dwpi::Cells({OrBlank(e.number), OrBlank(e.kind), e.description, e.reference}));
    }
}

// Whether text forms a whole number of its kind; it is then rewritten in normal form.
bool AcceptReference(Details details, std::string& text)
{
    // The normaliser works on a copy, so a text it rejects keeps its raw words and the caller can
    // join the next word to it.
    std::string candidate = text;
    const bool accepted = details == Details::Applications ? NormalizeApplicationNumber(candidate)
                                                           : NormalizePatentNumber(candidate);
    if (accepted)
        text = candidate;
    return accepted;
}

bool AcceptPatent(std::string& text)
{
    std::string candidate = text;
    if (!NormalizePatentNumber(candidate))
        return false;
    text = candidate;
    return true;
}

// A word that can begin an application or patent number: a digit before any lower-case
// letter ("2003-EP11045"), or a country code alone ("WO").
bool StartsReference(const std::string& word)
{
    for (char c : word) {
        if (IsAsciiDigit(c))
            return true;
        if (IsAsciiLower(c))
            break;
    }
    int alnum = 0;
    int upper = 0;
    for (char c : word) {
        if (IsAsciiDigit(c) || IsAsciiAlpha(c))
            ++alnum;
        if (IsAsciiUpper(c))
            ++upper;
    }
    // Only letters and digits count, so punctuation around a country code does no harm. "WO" gives
    // 2 and 2 and passes; "Based" left the loop above at its "a" and fails here with 5 letters.
    return alnum == 2 && upper == 2;
}

void AppendWord(std::string& to, const std::string& word)
{
    if (!to.empty())
        to += ' ';
    to += word;
}

// Reads word by word with a state: 0 joins the patent number, 1 takes the kind, 2 gathers the
// description until a reference begins, 3 joins the reference, 4 takes the date, 5 ignores the
// rest. "EP 1551234 A1 Based on WO 2004035123" goes through 0, 0, 1, 2, 2, 2, 3 and ends in 4. A
// number that is never accepted keeps its state until the next separator, so the later parts stay
// empty.
std::vector<std::string> ReadFreeText(Details details, const std::string& text)
{
    std::vector<std::string> lines;
    DetailEntry entry;
    int state = 0;
    std::size_t pos = 0;
    std::string word;
    while (dwpi::NextWordAt(text, pos, ";,", word)) {
        if (word == ";" || word == ",") {
            WriteEntry(details, entry, lines);
            entry = DetailEntry{};
            // After ";" a new patent number is expected. After "," the entry belongs to the same
            // publication, so reading resumes at the description or reference, with number and
            // kind left empty.
            state = word == ";" ? 0 : 2;
            continue;
        }
        switch (state) {
        case 0:
            // A word that would take the number past the length bound is dropped and the state
            // stays, so a shorter word may still join later.
            if (!dwpi::MayJoinNumber(entry.number, word))
                break;
            AppendWord(entry.number, word);
            if (AcceptPatent(entry.number))
                state = 1;
            break;
        case 1:
            entry.kind = word;
            state = 2;
            break;
        case 2:
            if (!StartsReference(word)) {
                AppendWord(entry.description, word);
                break;
            }
            entry.reference = word;
            // A reference written as one word can be whole at once and skips state 3; a country
            // code alone waits there for the rest of its number.
            state = AcceptReference(details, entry.reference) ? 4 : 3;
            break;
        case 3:
            if (!dwpi::MayJoinNumber(entry.reference, word))
                break;
            AppendWord(entry.reference, word);
            if (AcceptReference(details, entry.reference))
                state = 4;
            break;
        case 4:
            // Filing details have no date, so words after the referenced patent are passed over.
            if (details == Details::Applications) {
                entry.date = word;
                state = 5;
            }
            break;
        default:
            break;
        }
    }
    // The last entry has no separator behind it and is written here; after a closing ";" the entry
    // is empty and adds nothing.
    WriteEntry(details, entry, lines);
    return lines;
}

// A table row's patent part: the number's words run together until they form a number,
// then the kind, then the description.
void ReadPatentWords(const std::string& part, DetailEntry& entry)
{
    std::size_t pos = 0;
    std::string word;
    bool numberDone = false;
    bool kindDone = false;
    while (dwpi::NextWordAt(part, pos, nullptr, word)) {
        if (!numberDone) {
            if (!dwpi::MayJoinNumber(entry.number, word))
                continue;
            // Joined without a blank, unlike in free text, so the normaliser is offered
            // "WO2004035123" for "WO 2004035123".
            entry.number += word;
            numberDone = AcceptPatent(entry.number);
        } else if (!kindDone) {
            entry.kind = word;
            kindDone = true;
        } else {
            AppendWord(entry.description, word);
        }
    }
}

std::vector<std::string> ReadApplicationTable(const std::string& text)
{
    // The applications start where "APPLIC" stands in the header line, so the header must be
    // searched before the rows are cut. If the word is not found the position stays npos.
    std::size_t applicationColumn = std::string::npos;
    {
        CharTokenizer header(text, 1);
        for (header.First(); header.HasToken(); header.Next()) {
            if (header.Token().find("PATENT") != std::string::npos) {
                applicationColumn = header.Token().find("APPLIC");
                break;
            }
        }
    }
    std::vector<std::string> lines;
    CharTokenizer rows(text, 1);
    rows.First();
    dwpi::SkipTableHeader(rows);
    for (; rows.HasToken(); rows.Next()) {
        const std::string& row = rows.Token();
        if (TrimWhiteSpace(row).empty())
            continue;
        // Keeps the cut inside the row: a row shorter than the column, or a header without
        // "APPLIC", makes the whole row the patent part and leaves the application and date empty.
        const std::size_t cut = std::min(applicationColumn, row.size());
        DetailEntry entry;
        ReadPatentWords(row.substr(0, cut), entry);
        std::string rest = row.substr(cut);
        // The date is whatever follows the last blank, so trailing blanks must go first or the
        // date would come out empty. "WO 2003-EP11045 20031007" is cut at position 15; a rest
        // without a blank is all application.
        StringEditor(rest).TrimRight(" ");
        const std::size_t lastBlank = rest.rfind(' ');
        if (lastBlank == std::string::npos) {
            entry.reference = dwpi::StripBlanks(rest);
        } else {
            entry.reference = dwpi::StripBlanks(std::string_view(rest).substr(0, lastBlank));
            entry.date = dwpi::StripBlanks(std::string_view(rest).substr(lastBlank + 1));
        }
        // The number is left out because it was built from words and holds no white space.
        for (std::string* part : {&entry.kind, &entry.description, &entry.reference, &entry.date})
            CollapseWhitespace(*part);
        WriteEntry(Details::Applications, entry, lines);
    }
    return lines;
}

// Cuts the rows by column widths instead of reading words. The widths are learnt from the first
// row that is not blank and then serve every later row.
std::vector<std::string> ReadFilingTable(const std::string& text)
{
    std::vector<std::string> lines;
    CharTokenizer rows(text, 1);
    rows.First();
    dwpi::SkipTableHeader(rows);
    int numberWidth = 0;
    int kindWidth = 3;
    bool widthsKnown = false;
    for (; rows.HasToken(); rows.Next()) {
        std::string row = rows.Token();
        if (TrimWhiteSpace(row).empty())
            continue;
        if (!widthsKnown) {
            const dwpi::NumberColumn column = dwpi::FindNumberColumn(row);
            numberWidth = static_cast<int>(column.width);
            // A run-together number in a column of base width gets a kind column one wider: 11 + 4
            // and 12 + 3 both make 15, so the description starts at the same place in either
            // layout.
            if (!column.widened && !column.blankInside)
                kindWidth = 4;
            widthsKnown = true;
        }
        DetailEntry entry;
        steptext::SplitPushedColumns(row, {{&entry.number, numberWidth},
                                           {&entry.kind, kindWidth},
                                           {&entry.description, 17},
                                           {&entry.reference, -1}});
        // The results are not checked: a row is kept whether or not its numbers are accepted.
        NormalizePatentNumber(entry.number);
        NormalizePatentNumber(entry.reference);
        CollapseWhitespace(entry.kind);
        CollapseWhitespace(entry.description);
        WriteEntry(Details::Filings, entry, lines);
    }
    return lines;
}

// The first word must be exactly "PATENT". Empty text has no first word and goes to the free-text
// reader, which returns no lines.
bool IsTable(const std::string& text)
{
    std::size_t pos = 0;
    std::string first;
    return dwpi::NextWordAt(text, pos, nullptr, first) && first == "PATENT";
}

} // namespace

// The record is not touched; the lines go back through text, which becomes empty when no entry was
// found.
bool WpidsAdtStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    const std::vector<std::string> lines = IsTable(text)
                                               ? ReadApplicationTable(text)
                                               : ReadFreeText(Details::Applications, text);
    text = dwpi::Join(lines, "\n");
    return false;
}

bool WpidsFdtStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    const std::vector<std::string> lines =
        IsTable(text) ? ReadFilingTable(text) : ReadFreeText(Details::Filings, text);
    text = dwpi::Join(lines, "\n");
    return false;
}
