/*
 * Rewrites a patent table line by line into tab-separated rows and gathers the facts the record
 * needs beside them. CaPiStep sorts each line into header, designated states or publication; a
 * publication goes through SplitRow, which cuts it by columns or by words, and then TakeRow, which
 * adds it to TableFacts. Lines of states belong to the last publication that had a number, so the
 * order of the lines matters. The record's items are added only after the last line, because the
 * marked patent may stand in any row.
 */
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

#include <algorithm>
#include <string_view>
#include <vector>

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
    // Kept as written, while markedDate has already been through IsoDateOrAsWritten.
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

// Returns a reference to the argument or to a static blank, so the result must not outlive the
// cell passed in.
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
    // The widths are summed into positions: 20, 7, 12 and 22 give the boundaries 20, 27, 39 and
    // 61.
    std::size_t boundary = 0;
    for (int width : {columns.number, columns.kind, columns.date, columns.application}) {
        boundary += static_cast<std::size_t>(width);
        // The line ends at or before this boundary, so no word can cross it or a later one.
        if (boundary >= line.size())
            return false;
        // In "WO 9812345 A1 19980326" the date fills positions 14 to 21, so both sides of boundary
        // 20 are digits and the row counts as crossing.
        if (!IsWhiteSpace(line[boundary - 1]) && !IsWhiteSpace(line[boundary]))
            return true;
    }
    return false;
}

// Accepts "A" or "A1", but not "AA" or "B10".
bool IsKindWord(const std::string& word)
{
    return (word.size() == 1 || (word.size() == 2 && IsAsciiDigit(word[1]))) &&
           IsAsciiUpper(word[0]);
}

bool IsDateWord(const std::string& word)
{
    return word.size() == 8 && std::all_of(word.begin(), word.end(), IsAsciiDigit);
}

// A row whose words do not keep to the columns (a number wider than its column pushes the
// rest right; a row written without the columns) read by its words and their order: the
// number (a country alone and the number after it), the kind, the date, the application
// number up to its date, that date, the rest.
void ReadRowByWords(const std::string& line, PatentRow& row)
{
    // For example, "WO 9812345 A1 19980326 WO 1997-US1234 19970915" gives the number "WO 9812345",
    // kind "A1", date "19980326", application "WO 1997-US1234" and rest "19970915".
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    std::size_t next = 0;
    if (next < words.size()) {
        row.number = words[next++];
        // One or two characters are taken as a country code, and the next word completes the
        // number.
        if (row.number.size() < 3 && next < words.size())
            row.number += ' ' + words[next++];
    }
    // Kind and date are each optional: a word that does not fit stays in place for the next test.
    if (next < words.size() && IsKindWord(words[next]))
        row.kind = words[next++];
    if (next < words.size() && IsDateWord(words[next]))
        row.date = words[next++];
    while (next < words.size() && !IsDateWord(words[next])) {
        if (!row.application.empty())
            row.application += ' ';
        row.application += words[next++];
    }
    for (; next < words.size(); ++next) {
        if (!row.rest.empty())
            row.rest += ' ';
        row.rest += words[next];
    }
}

PatentRow SplitRow(std::string line, const CaPatentColumns& columns)
{
    PatentRow row;
    if (CrossesColumns(line, columns)) {
        // The mark is removed before the words are read, or it would end up in the application
        // number or the rest; whatever follows it is dropped too.
        const std::size_t mark = line.find(kOwnPatentMark);
        if (mark != std::string::npos) {
            line.erase(mark);
            row.marked = true;
        }
        ReadRowByWords(line, row);
    } else {
        StringEditor(line).SplitFixedWidths({{&row.number, columns.number},
                                             {&row.kind, columns.kind},
                                             {&row.date, columns.date},
                                             {&row.application, columns.application},
                                             {&row.rest, -1}});
    }
    // Finds the mark of a row cut by columns, where it stands after the application date; a row
    // read by words has lost its mark already.
    const std::size_t mark = row.rest.find(kOwnPatentMark);
    if (mark != std::string::npos) {
        row.rest.erase(mark);
        StripBlanks(row.rest);
        row.marked = true;
    }
    // Done after either way of reading, so later tests and output see one form of each number.
    NormalizePatentNumber(row.number);
    NormalizeApplicationNumber(row.application);
    return row;
}

std::string IsoDateOrAsWritten(const std::string& text)
{
    DateTime date = DateTime::Undated();
    // Text that cannot be read as a date, an empty one included, comes back unchanged.
    if (!date.ParseDateText(text))
        return text;
    std::string iso;
    date.FormatIsoDate(iso);
    return iso;
}

void TakeRow(const PatentRow& row, TableFacts& facts)
{
    // The caller passes only rows with a number, so an empty firstNumber means that no row has
    // been taken yet.
    if (facts.firstNumber.empty()) {
        facts.firstNumber = row.number;
        facts.firstDate = row.date;
    }
    // The first marked row wins; later marks change nothing.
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
            // For a patent P, "  W: AE, AG," adds P, TAB, "W", TAB, "AE, AG,".
            AppendLine(states, CellText(patent) + '\t' + CellText(code) + '\t' + CellText(list));
            open_ = true;
            return;
        }
        // Without an open list there is nothing to continue, and the line is ignored.
        if (!open_)
            return;
        std::string more = line;
        StripBlanks(more);
        if (more.empty())
            return;
        // After a trailing comma only a blank is needed: "AE, AG," and "AL" become "AE, AG, AL",
        // and "GH, GM" and "KE" become "GH, GM, KE".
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
    bool skipNext = false;

    CharTokenizer lines(text, 1);
    for (lines.First(); lines.HasToken(); lines.Next()) {
        const std::string& line = lines.Token();
        if (line.empty())
            continue;
        // Empty lines are passed over before this test, so the line skipped is the first one with
        // text after the header.
        if (skipNext) { // the dashes under the header
            skipNext = false;
            continue;
        }
        // A header may come again further down; it closes the open list and has its own following
        // line skipped.
        if (IsHeaderLine(line)) {
            skipNext = true;
            states.Close();
            continue;
        }
        if (line.front() == ' ') {
            states.Line(line, lastNumber, facts.designatedStates);
            continue;
        }
        // Closed before the row is read, so a later continuation line cannot extend an earlier
        // patent's states.
        states.Close();
        const PatentRow row = SplitRow(line, columns);
        // A row without a number gives no output line and leaves lastNumber as it was.
        if (row.number.empty())
            continue;
        TakeRow(row, facts);
        lastNumber = row.number;
    }

    // Without a record the table is still rewritten; only the extra items are left out.
    if (record) {
        AddIfNotEmpty(*record, "USPN", facts.usNumbers);
        AddIfNotEmpty(*record, "DS", facts.designatedStates);
        // PNUM and PDATE are chosen by the same flag, so number and date come from the same row.
        AddIfNotEmpty(*record, "PNUM", facts.markSeen ? facts.markedNumber : facts.firstNumber);
        AddIfNotEmpty(*record, "PDATE",
                      IsoDateOrAsWritten(facts.markSeen ? facts.markedDate : facts.firstDate));
    }
    text = std::move(facts.rows);
    return false;
}
