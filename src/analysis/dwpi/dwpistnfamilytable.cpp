// "WPIDS:PI": STN's DWPI family table. Rows are fixed columns (number, kind, date, week,
// language, pages, main IPC); the width of the number column differs between layouts and is
// learnt from the first row. Indented lines after a row name the states designated in it
// ("RW: AT BE ..."), continued on further indented lines without a colon.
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

#include <optional>
#include <vector>

namespace {

struct ColumnWidths {
    int number = 0;
    int date = 7;
    int week = 8;
    int pages = 10;
};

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

} // namespace

bool WpidsPiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    std::size_t pos = 0;
    std::string firstWord;
    if (!dwpi::NextWordAt(text, pos, nullptr, firstWord))
        return false;
    ColumnWidths widths;
    if (firstWord == "PATENT")
        widths.pages = 4;
    std::optional<dwpi::NumberColumn> column;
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
        if (!column) {
            column = dwpi::FindNumberColumn(line);
            widths.number = static_cast<int>(column->width);
            if (column->widened) {
                widths.date = 9;
                widths.week = 10;
                if (widths.pages > 4)
                    widths.pages -= 3;
            }
        }
        std::string row = line;
        std::string number, kind, date, week, language, pages, ipc;
        StringEditor(row).SplitFixedWidths({{&number, widths.number},
                                            {&kind, 3},
                                            {&date, widths.date},
                                            {&week, widths.week},
                                            {&language, 4},
                                            {&pages, widths.pages},
                                            {&ipc, -1}});
        dwpi::RemoveChars(week, "()*#");
        NormalizePatentNumber(number);
        NormalizeIpcCode(ipc);
        if (rows.empty()) {
            firstNumber = number;
            firstDate = dwpi::IsoDateOrAsIs(date);
        }
        if (number.starts_with("US"))
            usNumbers.push_back(number);
        rows.push_back(dwpi::Cells({number, kind, date, week, language, pages, ipc}));
        lastNumber = number;
    }
    dwpi::AddItemIfNotEmpty(record, "DS", dwpi::Join(states, "\n"));
    dwpi::AddItemIfNotEmpty(record, "PNUM", firstNumber);
    dwpi::AddItemIfNotEmpty(record, "PDATE", firstDate);
    dwpi::AddItemIfNotEmpty(record, "USPN", dwpi::Join(usNumbers, "\n"));
    text = dwpi::Join(rows, "\n");
    return false;
}
