// "WPIDS:PI": STN's DWPI family table. Rows are columns (number, kind, date, week, language,
// pages, main IPC) that the host pads to widths of its layout and that a long number pushes
// right; they are read by their words and forms. Indented lines after a row name the states
// designated in it ("RW: AT BE ..."), continued on further indented lines without a colon.
//
//   WO 2004035123 A1 20040429 (200427)* DE   62p
//      RW: AT BE BG CH CY CZ DE
//       W: AE AG AL

#include "analysis/dwpi/dwpitablehelpers.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "platform/text.h"
#include "records/text/chartokenizer.h"
#include "records/text/stringeditor.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A states line of the last row: "CODE: STATES" starts a DS line, anything else continues
// the last one.
void ReadStatesLine(const std::string& line, const std::string& number,
                    std::vector<std::string>& states)
{
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        const std::string code = dwpi::StripBlanks(std::string_view(line).substr(0, colon));
        const std::string list = dwpi::StripBlanks(std::string_view(line).substr(colon + 1));
        states.push_back(dwpi::Cells({number, code, list}));
        return;
    }
    const std::string more = dwpi::StripBlanks(line);
    if (!more.empty() && !states.empty()) {
        states.back() += ' ';
        states.back() += more;
    }
}

bool IsLetters(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), IsAsciiAlpha);
}

// "A", "A1", "B2", "W": a letter, or a letter and a digit.
bool IsKindWord(const std::string& word)
{
    return (word.size() == 1 || (word.size() == 2 && IsAsciiDigit(word[1]))) &&
           IsAsciiUpper(word[0]);
}

// "EN", "DE", "JA".
bool IsLanguageWord(const std::string& word)
{
    return word.size() == 2 && IsAsciiUpper(word[0]) && IsAsciiUpper(word[1]);
}

// "62p", "12": the pages, with or without their "p".
bool IsPagesWord(const std::string& word)
{
    const std::size_t digits = word.find_first_not_of("0123456789");
    return digits > 0 && (digits == std::string::npos || (digits + 1 == word.size() &&
                                                          word[digits] == 'p'));
}

// One row of the table, read by its words and their order: the number (a country alone is
// followed by the rest of the number), the kind, the date, the week in parentheses (with the
// host's "*" or "#"), then the language, the pages and the main IPC, told apart by their
// forms. So a number wider than its column, which pushes the rest of the row right, changes
// nothing, and an empty cell leaves only its column empty.
struct FamilyRow {
    std::string number, kind, date, week, language, pages, ipc;
};

FamilyRow ReadRow(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    for (std::string word; dwpi::NextWordAt(line, pos, nullptr, word);)
        words.push_back(word);
    FamilyRow row;
    std::size_t at = 0;
    if (at < words.size())
        row.number = words[at++];
    if (IsLetters(row.number) && row.number.size() <= 2 && at < words.size() &&
        !IsKindWord(words[at]))
        row.number += ' ' + words[at++];
    if (at < words.size() && IsKindWord(words[at]))
        row.kind = words[at++];
    if (at < words.size() && words[at].front() != '(')
        row.date = words[at++];
    if (at < words.size() && words[at].front() == '(') {
        row.week = words[at++];
        dwpi::RemoveChars(row.week, "()*#");
    }
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        if (row.language.empty() && row.pages.empty() && row.ipc.empty() && IsLanguageWord(word))
            row.language = word;
        else if (row.pages.empty() && row.ipc.empty() && IsPagesWord(word))
            row.pages = word;
        else
            row.ipc += row.ipc.empty() ? word : ' ' + word;
    }
    return row;
}

} // namespace

bool WpidsPiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    std::size_t pos = 0;
    std::string firstWord;
    if (!dwpi::NextWordAt(text, pos, nullptr, firstWord))
        return false;
    std::vector<std::string> rows;
    std::vector<std::string> states;
    std::vector<std::string> usNumbers;
    std::string firstNumber;
    std::string firstDate;
    std::string lastNumber;

    CharTokenizer lines(text, 1);
    lines.First();
    dwpi::SkipTableHeader(lines);
    for (; lines.HasToken(); lines.Next()) {
        const std::string& line = lines.Token();
        if (TrimWhiteSpace(line).empty())
            continue;
        if (IsBlankOrTab(line.front())) {
            ReadStatesLine(line, lastNumber, states);
            continue;
        }
        FamilyRow read = ReadRow(line);
        std::string& number = read.number;
        std::string& ipc = read.ipc;
        const std::string& kind = read.kind;
        const std::string& date = read.date;
        NormalizePatentNumber(number);
        NormalizeIpcCode(ipc);
        if (rows.empty()) {
            firstNumber = number;
            firstDate = dwpi::IsoDateOrAsIs(date);
        }
        if (number.starts_with("US"))
            usNumbers.push_back(number);
        rows.push_back(dwpi::Cells({number, kind, date, read.week, read.language, read.pages, ipc}));
        lastNumber = number;
    }
    dwpi::AddItemIfNotEmpty(record, "DS", dwpi::Join(states, "\n"));
    dwpi::AddItemIfNotEmpty(record, "PNUM", firstNumber);
    dwpi::AddItemIfNotEmpty(record, "PDATE", firstDate);
    dwpi::AddItemIfNotEmpty(record, "USPN", dwpi::Join(usNumbers, "\n"));
    text = dwpi::Join(rows, "\n");
    return false;
}
