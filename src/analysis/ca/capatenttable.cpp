#include "analysis/ca/capatenttable.h"

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/ca/capriority.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "analysis/stepargument.h"
#include "platform/text.h"
#include "records/text/chartokenizer.h"
#include "records/dates/datetime.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"

#include <string_view>

namespace {

constexpr std::string_view kHeader = "PATENT NO.";
constexpr std::string_view kOwnPatentMark = "<--";

struct PatentRow {
    std::string number;
    std::string kind;
    std::string date;
    std::string application;
    std::string rest;
    bool marked = false;
};

// What the rows of one table give beside their lines.
struct TableFacts {
    std::string rows;
    std::string usNumbers;
    std::string designatedStates;
    std::string firstNumber;
    std::string firstDate;
    std::string markedNumber;
    std::string markedDate;
    bool markSeen = false;
};

void StripBlanks(std::string& text)
{
    StringEditor editor(text);
    editor.TrimLeft(" ");
    editor.TrimRight(" ");
}

void AppendLine(std::string& lines, const std::string& line)
{
    if (!lines.empty())
        lines += '\n';
    lines += line;
}

const std::string& CellText(const std::string& cell)
{
    static const std::string blank = " ";
    return cell.empty() ? blank : cell;
}

bool IsHeaderLine(const std::string& line)
{
    return line.size() >= kHeader.size() &&
           EqualsIgnoringAsciiCase(std::string_view(line).substr(0, kHeader.size()), kHeader);
}

// Whether a word runs across one of the column boundaries of the layout.
bool CrossesColumns(const std::string& line, const CaPatentColumns& columns)
{
    std::size_t boundary = 0;
    for (int width : {columns.number, columns.kind, columns.date, columns.application}) {
        boundary += static_cast<std::size_t>(width);
        if (boundary >= line.size())
            return false;
        if (!IsWhiteSpace(line[boundary - 1]) && !IsWhiteSpace(line[boundary]))
            return true;
    }
    return false;
}

PatentRow SplitRow(std::string line, const CaPatentColumns& columns, bool inTable)
{
    PatentRow row;
    if (!inTable && CrossesColumns(line, columns)) {
        const std::size_t mark = line.find(kOwnPatentMark);
        if (mark != std::string::npos) {
            line.erase(mark);
            row.marked = true;
        }
        SplitCaPriorityLine(line, row.number, row.kind, row.date);
    } else {
        StringEditor(line).SplitFixedWidths({{&row.number, columns.number},
                                             {&row.kind, columns.kind},
                                             {&row.date, columns.date},
                                             {&row.application, columns.application},
                                             {&row.rest, -1}});
    }
    const std::size_t mark = row.rest.find(kOwnPatentMark);
    if (mark != std::string::npos) {
        row.rest.erase(mark);
        StripBlanks(row.rest);
        row.marked = true;
    }
    NormalizePatentNumber(row.number);
    NormalizeApplicationNumber(row.application);
    return row;
}

std::string IsoDateOrAsWritten(const std::string& text)
{
    DateTime date = DateTime::Undated();
    if (!date.ParseDateText(text))
        return text;
    std::string iso;
    date.FormatIsoDate(iso);
    return iso;
}

void TakeRow(const PatentRow& row, TableFacts& facts)
{
    if (facts.firstNumber.empty()) {
        facts.firstNumber = row.number;
        facts.firstDate = row.date;
    }
    if (row.marked && !facts.markSeen) {
        facts.markSeen = true;
        facts.markedNumber = row.number;
        facts.markedDate = IsoDateOrAsWritten(row.date);
    }
    if (row.number.starts_with("US"))
        AppendLine(facts.usNumbers, row.number);
    AppendLine(facts.rows, CellText(row.number) + '\t' + CellText(row.kind) + '\t' +
                               CellText(row.date) + '\t' + CellText(row.application) + '\t' +
                               CellText(row.rest));
}

// An indented line with ":" starts the states of one code ("RW: GH, GM"); further indented
// lines without ":" continue them. The host breaks the list after a comma.
class DesignatedStates {
public:
    void Line(const std::string& line, const std::string& patent, std::string& states)
    {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string code = line.substr(0, colon);
            std::string list = line.substr(colon + 1);
            StripBlanks(code);
            StripBlanks(list);
            AppendLine(states, CellText(patent) + '\t' + CellText(code) + '\t' + CellText(list));
            open_ = true;
            return;
        }
        if (!open_)
            return;
        std::string more = line;
        StripBlanks(more);
        if (more.empty())
            return;
        states += states.ends_with(',') ? " " : ", ";
        states += more;
    }
    void Close() { open_ = false; }

private:
    bool open_ = false; // the previous line belongs to a DS line
};

void AddIfNotEmpty(TagDoc& record, const char* tag, const std::string& value)
{
    if (!value.empty())
        record.AddItem(std::make_unique<TagItem>(tag, value.c_str()));
}

} // namespace

bool CaPiStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    const CaPatentColumns& columns =
        ArgumentBeginsWith(arg, "D") ? kCaPatentColumnsNarrow : kCaPatentColumns;
    TableFacts facts;
    DesignatedStates states;
    std::string lastNumber;
    bool inTable = false;
    bool skipNext = false;

    CharTokenizer lines(text, 1);
    for (lines.First(); lines.HasToken(); lines.Next()) {
        const std::string& line = lines.Token();
        if (line.empty())
            continue;
        if (skipNext) { // the dashes under the header
            skipNext = false;
            continue;
        }
        if (IsHeaderLine(line)) {
            inTable = true;
            skipNext = true;
            states.Close();
            continue;
        }
        if (line.front() == ' ') {
            states.Line(line, lastNumber, facts.designatedStates);
            continue;
        }
        states.Close();
        const PatentRow row = SplitRow(line, columns, inTable);
        if (row.number.empty())
            continue;
        TakeRow(row, facts);
        lastNumber = row.number;
    }

    if (record) {
        AddIfNotEmpty(*record, "USPN", facts.usNumbers);
        AddIfNotEmpty(*record, "DS", facts.designatedStates);
        AddIfNotEmpty(*record, "PNUM", facts.markSeen ? facts.markedNumber : facts.firstNumber);
        AddIfNotEmpty(*record, "PDATE",
                      IsoDateOrAsWritten(facts.markSeen ? facts.markedDate : facts.firstDate));
    }
    text = std::move(facts.rows);
    return false;
}
