// The values of record fields in RTF: strings, sub-tables, paragraph lists with their tables,
// label/value pairs and the preformatted runs of listed records.

#include "export/recordtext/rtfrecordwriter.h"

#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/sectioninfo.h"
#include "records/definitions/tagentry.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitempara.h"
#include "records/document/tagitemtext.h"
#include "records/document/texttable.h"
#include "chart/celltext/subtablereader.h"

#include <algorithm>
#include <vector>

namespace {

// These two bytes inside a value switch to the fixed-width font and back; WritePreformatted
// consumes them.
constexpr char kPreformattedStart = 0x1B;
constexpr char kPreformattedEnd = 0x1C;

// The lines of a value, split at CR and LF; a run of them counts as one break.
std::vector<std::string_view> ValueLines(std::string_view value)
{
    // An empty value gives no lines and a trailing break adds none, but a leading break gives an
    // empty first line, because the text before it is taken as a line too.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = value.size();
        lines.push_back(value.substr(start, end - start));
        start = value.find_first_not_of("\r\n", end);
        if (start == std::string_view::npos)
            break;
    }
    return lines;
}

} // namespace

// Writes the section's code as hidden text in front of the first field written for that section.
// The shown flag lives in the section, not in the item, so further items pointing to the same
// section write nothing while it stays set.
void RtfRecordWriter::WriteSectionMarker(const RecordDescItem& item)
{
    if (!item.section || item.section->shown)
        return;
    item.section->shown = true;
    Control("\\v<");
    Text(item.section->code);
    Control(">\\v0");
}

void RtfRecordWriter::WriteLabel(const RecordDescItem& item, const TagEntry& entry)
{
    if (InsideParagraph())
        SetIndents(240, 0);
    else if (item.INDENT != 0)
        SetIndents(240, -240);
    else
        SetIndents(0, 0);
    const std::string label = FieldLabel(item, entry);
    if (label.empty())
        return;
    SetSize(SizeFor(item.LSIZE));
    if (item.LBOLD)
        Control("\\b");
    if (item.LITALIC)
        Control("\\i");
    Text(label);
    // An inline field keeps its value on the label's line after a colon. For the other kinds the
    // label ends its own line, and the first-line indent is then cleared so that the value doesn't
    // hang back to the margin.
    if (item.kind == RecordDescItem::kInline)
        Text(": ");
    if (item.LITALIC)
        Control("\\i0");
    if (item.LBOLD)
        Control("\\b0");
    if (item.kind != RecordDescItem::kInline) {
        Control("\\\n");
        SetFirstIndent(0);
    }
}

// Writes the value line by line with the item's MAP in place of each break. Unlike ValueLines it
// keeps empty lines: "A", two CR LF pairs and "B" give A, MAP, MAP, B.
void RtfRecordWriter::WriteValueText(const RecordDescItem& item, std::string_view value)
{
    std::size_t start = 0;
    // The test includes the end position, so an empty value, or the empty rest after a trailing
    // break, still passes through once before the loop ends.
    while (start <= value.size()) {
        std::size_t end = value.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = value.size();
        NotationText(value.substr(start, end - start));
        if (end == value.size())
            break;
        // A MAP of one newline keeps the line structure as RTF line breaks; another text, such as
        // a semicolon and a space, joins the lines into running text.
        if (item.MAP == "\n")
            Control("\\\n ");
        else
            Text(item.MAP);
        // CR LF counts as one break, a lone CR or LF as one too.
        start = end + (value.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// Writes label, PRE, value and POST in that order. PRE and POST share the value's size, bold and
// italic; the label has settings of its own. WritePreformatted passes withLabel as false for the
// later pieces of one value.
void RtfRecordWriter::WriteStringValue(const RecordDescItem& item, const TagEntry& entry,
                                       std::string_view value, bool withLabel)
{
    if (withLabel)
        WriteLabel(item, entry);
    if (font_ != kCourierNew) // a preformatted run keeps its own size
        SetSize(SizeFor(item.VSIZE));
    if (item.VBOLD)
        Control("\\b");
    if (item.VITALIC)
        Control("\\i");
    Text(item.PRE);
    if (item.kind == RecordDescItem::kTable)
        WriteSubTable(entry, value);
    else
        WriteValueText(item, value);
    Text(item.POST);
    if (item.VITALIC)
        Control("\\i0");
    if (item.VBOLD)
        Control("\\b0");
    if (!item.NOLF)
        Control("\\\n");
    // A title field is also a contents entry of the document; the entry is a group of its
    // own, since the text inside a contents entry is not shown.
    if (entry.title && item.kind != RecordDescItem::kTable) {
        Control("{\\tc ");
        // The entry takes the first line of the value; without a break, the whole value.
        Text(value.substr(0, value.find_first_of("\r\n")));
        Control("}");
    }
}

// Turns a value into an RTF table with one row per line and one cell per sub-column, under a bold
// row of column names. A tag without sub-columns gets its value as plain text.
void RtfRecordWriter::WriteSubTable(const TagEntry& entry, std::string_view value)
{
    const std::size_t columns = entry.subColumns.size();
    if (columns == 0) {
        Text(value);
        return;
    }
    // A sub-column without a width of its own (or a nonsensical one) takes one share, so that
    // the cell edges always move right.
    int sum = 0;
    for (const auto& sub : entry.subColumns)
        sum += std::max(sub->width, 1);
    // Shares out 8000 twips. Widths 10 and 30 give 200 twips a unit, so the right edges, counted
    // on from 240, are 2240 and 8240.
    const int units = sum > 0 ? 8000 / sum : 17;
    // RTF keeps no table-wide definition, so the cell edges are stated again for each row. The
    // bottom border is asked for by the heading row alone.
    auto rowStart = [&](bool borders) {
        Control("\\pard\\trowd\\trgaph108\\trleft186");
        int edge = 240;
        for (const auto& sub : entry.subColumns) {
            edge += std::max(sub->width, 1) * units;
            if (borders)
                Control("\\clbrdrb\\brdrs\\brdrw5");
            Control("\\cellx" + std::to_string(edge));
        }
    };
    Control("\\b");
    rowStart(true);
    for (const auto& sub : entry.subColumns) {
        Control("\\pard\\intbl");
        Text(sub->name.empty() ? std::string_view(" ") : std::string_view(sub->name));
        Control("\\cell");
    }
    Control("\\intbl\\row");
    Control("\\b0");
    for (std::string_view line : ValueLines(value)) {
        rowStart(false);
        SubTableReader reader(line, static_cast<int>(columns));
        for (std::size_t i = 0; i < columns; ++i) {
            std::string_view field;
            Control("\\pard\\intbl");
            // A line with too few fields is filled up with blanks, so the number of cells written
            // matches the number of edges declared in rowStart.
            if (reader.NextField(field) && !field.empty())
                NotationText(field);
            else
                Text(" ");
            Control("\\cell");
        }
        Control("\\intbl\\row");
    }
    // The control word resets paragraph formatting, so the remembered indents are set to zero to
    // agree with it.
    Control("\\pard");
    leftIndent_ = firstIndent_ = 0;
}

// The table must have at least one column, since the width is divided by their number;
// WriteParagraphs skips tables without columns or rows before calling.
void RtfRecordWriter::WriteTextTable(const TextTable& table)
{
    const std::size_t columns = table.columns.size();
    SetFirstIndent(0);
    // Four columns get 1940 twips each, with edges at 2180, 4120, 6060 and 8000.
    const int units = 7760 / static_cast<int>(columns);
    int rowNumber = 0;
    for (const TextTableRow& row : table.rows) {
        ++rowNumber;
        if (row.header)
            Control("\\b");
        Control("\\pard\\trowd\\trgaph108\\trleft240");
        // ruleRow counts from 1, like rowNumber, and marks the row that gets a line beneath it.
        const bool rule = rowNumber == table.ruleRow;
        std::vector<int> spans;
        std::size_t usedSlots = 0;
        // Turns the cells into column spans that never exceed the table's width. With four
        // columns, cells spanning 2 and 3 become 2 and 2, so the edges are 4120 and 8000. A null
        // cell, or one with a span below 1, takes one column.
        for (const auto& cell : row.cells) {
            if (usedSlots >= columns)
                break;
            const int span = cell ? std::max<int>(cell->span, 1) : 1;
            const int used = static_cast<int>(std::min<std::size_t>(span, columns - usedSlots));
            spans.push_back(used);
            usedSlots += static_cast<std::size_t>(used);
        }
        // A short row is padded with single columns, so its right edge lines up with that of the
        // other rows, apart from rounding-free multiples of the unit width.
        for (; usedSlots < columns; ++usedSlots)
            spans.push_back(1);
        int edge = 240;
        for (int span : spans) {
            edge += span * units;
            if (rule)
                Control("\\clbrdrb\\brdrs\\brdrw5");
            Control("\\cellx" + std::to_string(edge));
        }
        // Cells and spans advance together: the padded columns come after the last cell and get a
        // blank, and cells beyond the table's width have no span and are dropped.
        auto cell = row.cells.begin();
        for (std::size_t i = 0; i < spans.size(); ++i) {
            Control("\\pard\\intbl");
            if (cell != row.cells.end()) {
                if (*cell && !(*cell)->text.empty())
                    NotationText((*cell)->text);
                else
                    Text(" ");
                ++cell;
            } else {
                Text(" ");
            }
            Control("\\cell");
        }
        Control("\\intbl\\row");
        if (row.header)
            Control("\\b0");
    }
    Control("\\pard");
    leftIndent_ = firstIndent_ = 0;
}

// Writes the heading in its own bold and italic; the separator or line end falls inside that
// formatting.
void RtfRecordWriter::WriteHeading(const TagItemPara& para, bool runIn)
{
    if (para.bold)
        Control("\\b");
    if (para.italic)
        Control("\\i");
    NotationText(para.text);
    // A run-in heading is followed by its paragraph on the same line.
    if (runIn)
        Text("  ");
    else
        Control("\\\n");
    if (para.italic)
        Control("\\i0");
    if (para.bold)
        Control("\\b0");
}

void RtfRecordWriter::WriteParagraphs(const RecordDescItem& item, const TagEntry& entry,
                                      const TagItemText& text)
{
    WriteLabel(item, entry);
    SetSize(SizeFor(item.VSIZE));
    // Starting from kEmpty means that no blank line precedes the first paragraph.
    std::int32_t previous = TagItemPara::kEmpty;
    for (const TagItemPara& para : text.Paragraphs()) {
        // The range test relies on the order of the kind constants, with kText lowest and
        // kSubheading highest among those handled here. Skipped paragraphs don't change previous,
        // so they have no effect on spacing.
        const bool known = para.kind >= TagItemPara::kText && para.kind <= TagItemPara::kSubheading;
        if (!known)
            continue;
        if (para.kind == TagItemPara::kTable &&
            (!para.table || para.table->columns.empty() || para.table->rows.empty()))
            continue;
        // Paragraphs are set apart either by a blank line or, with IFIRST, by a first-line indent.
        // After a heading there is no blank line, which also keeps a run-in heading on the line of
        // its text.
        if ((previous == TagItemPara::kText || previous == TagItemPara::kTable) && !item.IFIRST)
            Control("\\\n");
        // Set again for each paragraph because a table before it leaves the left indent at zero.
        SetLeftIndent(240);
        switch (para.kind) {
        case TagItemPara::kText:
            SetFirstIndent(item.IFIRST ? 240 : 0);
            NotationText(para.text);
            Control("\\\n");
            break;
        case TagItemPara::kTable:
            WriteTextTable(*para.table);
            break;
        case TagItemPara::kHeading:
        case TagItemPara::kSubheading:
            SetFirstIndent(0);
            WriteHeading(para, false);
            break;
        case TagItemPara::kRunInHeading:
            // Uses the same first-line indent as kText, since the text that follows continues this
            // very line.
            SetFirstIndent(item.IFIRST ? 240 : 0);
            WriteHeading(para, true);
            break;
        default:
            break;
        }
        previous = para.kind;
    }
}

void RtfRecordWriter::WritePairs(const RecordDescItem& item, const TagEntry& entry,
                                 const TagItemClassList& pairs)
{
    WriteLabel(item, entry);
    SetSize(SizeFor(item.VSIZE));
    // The position where the current first line starts. Both settings below add up to p again, so
    // only wrapped lines move: after a label line with indents 240 and 0, p is 240, pairs start at
    // 240 and wrap at 480.
    const int p = leftIndent_ + firstIndent_;
    const bool inlineKind = item.kind == RecordDescItem::kInline;
    if (inlineKind)
        SetIndents(p + 480, -480);
    else
        SetIndents(p + 240, -240);
    bool first = true;
    for (const TagItemClassItem& pair : pairs.Pairs()) {
        // The deeper hang is for the pair that shares its line with an inline label; later pairs
        // start lines of their own and wrap at 240 past p.
        if (!first && inlineKind)
            SetIndents(p + 240, -240);
        first = false;
        Control("\\i");
        Text(pair.label);
        Text(": ");
        Control("\\i0");
        Text(pair.value);
        Control("\\\n");
    }
}

// Splits the value at the two control bytes and writes each non-empty piece in the font chosen by
// the last one. For A, start byte, B, end byte, C, the label and A use the starting font, B uses
// Courier New, and C the starting font again.
void RtfRecordWriter::WritePreformatted(const RecordDescItem& item, const TagEntry& entry,
                                        std::string_view value)
{
    const int startFont = font_;
    bool first = true;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t end = value.find_first_of("\x1B\x1C", start);
        const std::string_view piece =
            value.substr(start, (end == std::string_view::npos ? value.size() : end) - start);
        // Adjacent control bytes give empty pieces, which are skipped; the label goes with the
        // first piece that has text, so a value without text writes no label.
        if (!piece.empty()) {
            if (!first)
                SetIndents(240, 0);
            WriteStringValue(item, entry, piece, first);
            first = false;
        }
        if (end == std::string_view::npos)
            break;
        if (value[end] == kPreformattedStart) {
            SetFont(kCourierNew);
            SetSize(16);
        } else if (value[end] == kPreformattedEnd) {
            SetFont(startFont);
            SetSize(20);
        }
        start = end + 1;
    }
    // Restores the font even when a run has no end byte, so it can't spill into the next field.
    SetFont(startFont);
    SetSize(20);
}

// Lists the fields in the order of the record, without a layout, and returns how many had a known
// tag and data. One made-up item supplies the format: hanging labels and kept line breaks.
int RtfRecordWriter::ListRecord(const TagDoc& record, DBInformation& database)
{
    RecordDescItem field;
    field.kind = RecordDescItem::kNormal;
    field.INDENT = 1;
    field.MAP = "\n";
    afterBreak_ = afterRule_ = true;
    int count = 0;
    const TagTable* table = database.GetTagTable();
    for (const auto& value : record.Items()) {
        if (!value || !value->GetTag())
            continue;
        const TagEntry* entry = table->FindByTag(value->GetTag());
        if (!entry || !value->HasData())
            continue;
        // The item is reused, so its kind is chosen afresh for each field; otherwise one table
        // field would turn later plain fields into tables.
        field.kind = entry->subColumns.empty() ? RecordDescItem::kNormal : RecordDescItem::kTable;
        switch (value->GetType()) {
        case TagItem::kTypeText:
            WriteParagraphs(field, *entry, *value->GetText());
            break;
        case TagItem::kTypeClassList:
            WritePairs(field, *entry, *value->GetClassList());
            break;
        default:
            WritePreformatted(field, *entry, value->GetString() ? value->GetString() : "");
            break;
        }
        ++count;
    }
    return count;
}

// A message has no record value: its text is PRE followed by POST, in the value format and with
// the indents that WriteLabel would choose.
void RtfRecordWriter::WriteMessage(const RecordDescItem& item)
{
    if (InsideParagraph())
        SetIndents(240, 0);
    else if (item.INDENT != 0)
        SetIndents(240, -240);
    else
        SetIndents(0, 0);
    SetSize(SizeFor(item.VSIZE));
    if (item.VBOLD)
        Control("\\b");
    if (item.VITALIC)
        Control("\\i");
    Text(item.PRE);
    Text(item.POST);
    if (item.VITALIC)
        Control("\\i0");
    if (item.VBOLD)
        Control("\\b0");
    if (!item.NOLF)
        Control("\\\n");
}

// Picks the writer by the type stored in the record, not by the item's kind. Other types go
// through their string form, with null taken as empty; control bytes for preformatted runs are not
// interpreted here, unlike in ListRecord.
void RtfRecordWriter::WriteField(const RecordDescItem& item, const TagEntry& entry,
                                 const TagItem& value)
{
    WriteSectionMarker(item);
    switch (value.GetType()) {
    case TagItem::kTypeText:
        WriteParagraphs(item, entry, *value.GetText());
        break;
    case TagItem::kTypeClassList:
        WritePairs(item, entry, *value.GetClassList());
        break;
    default:
        WriteStringValue(item, entry, value.GetString() ? value.GetString() : "", true);
        break;
    }
}
