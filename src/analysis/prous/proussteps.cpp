#include "analysis/prous/proussteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/images/imagesteps.h"
#include "analysis/images/zipimagesteps.h"
#include "platform/text.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "records/dates/datetime.h"
#include "records/definitions/stepregistry.h"
#include "records/text/stringeditor.h"

#include <array>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

constexpr char kTagStart = '\x19';
constexpr char kTagEnd = '\x1A';
constexpr const char* kImageMarker = "|IMG:";

bool IsTextField(const TagDoc* record, const RawRecordItem* field)
{
    return record && field && field->kind == RawRecordItem::kPlainField;
}

bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The rows of the field's nested table, its header row (beginning with header) left out.
std::vector<std::string> TableRows(const RawRecordItem& field, const char* header)
{
    std::vector<std::string> rows;
    for (std::string& row : steptext::Lines(FlattenNestedTable(field.text)))
        if (!BeginsWith(row, header))
            rows.push_back(std::move(row));
    return rows;
}

template <std::size_t N>
std::array<std::string, N> Cells(const std::string& row)
{
    return steptext::Parts<N>(row, "\t");
}

// "%04d-%02d-%02d" for a date in either notation the tables use, else the text as it is.
std::string DateForm(const std::string& text, steptext::EarliestDate* earliest = nullptr)
{
    DateTime date;
    if (!date.ParseDateText(text) && !date.ParseMonthNameDayYear(text))
        return text;
    if (earliest)
        earliest->Offer(date);
    return steptext::IsoDate(date);
}

// "EP 1234567 A1" gives "EP 1234567" and "A1"; "US 5000000" has no kind.
void SplitKind(std::string& number, std::string& kind)
{
    const std::size_t blank = number.rfind(' ');
    if (blank == std::string::npos)
        return;
    const std::string after = number.substr(blank + 1);
    if (after.size() >= 3 && !IsAsciiAlpha(after[0]))
        return;
    kind = steptext::StripBlanks(after);
    number.erase(blank);
}

bool WritePatents(TagDoc* record, RawRecordItem* field, bool withKind)
{
    if (!IsTextField(record, field))
        return true;
    std::string pi, us, first;
    for (const std::string& row : TableRows(*field, "Patent Number")) {
        std::array<std::string, 2> cells = Cells<2>(row);
        std::string& number = cells[0];
        std::string kind;
        if (withKind)
            SplitKind(number, kind);
        if (number.empty())
            continue;
        steptext::AppendLine(pi, number + '\t' + kind + '\t' + DateForm(cells[1]));
        if (first.empty())
            first = number;
        if (BeginsWith(number, "US"))
            steptext::AppendLine(us, number);
    }
    steptext::AddItemIfNotEmpty(record, "PI", pi);
    steptext::AddItemIfNotEmpty(record, "USPN", us);
    steptext::AddItemIfNotEmpty(record, "PNUM", first);
    return true;
}

// The file that an "|IMG:" marker of the HTML table reader names; the reader resolved it
// inside the page's folder already.
bool TakeImageMarker(std::string& reference)
{
    if (!BeginsWith(reference, kImageMarker))
        return false;
    const std::size_t start = std::strlen(kImageMarker);
    const std::size_t bar = reference.find('|', start);
    reference = reference.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    return true;
}

// The picture goes through the image steps on a temporary item of the field's raw record, so
// that the import's ZIP archive, or the input's folder, is reachable: from the archive when
// the input came in one, else the file the page's reader resolved, else a name written in
// the table, resolved inside the input's folder.
void WritePicture(TagDoc* record, const RawRecordItem& field, std::string reference)
{
    const bool fromReader = TakeImageMarker(reference);
    if (reference.empty())
        return;
    RawRecordItem picture("IMG", reference,
                          fromReader ? RawRecordItem::kImageFile : RawRecordItem::kPlainField);
    picture.owner = field.owner;
    bool consumed = true;
    if (field.owner && field.owner->zipArchive) {
        picture.kind = RawRecordItem::kPlainField;
        consumed = ZipImageStep(record, "IMG", &picture);
    } else if (fromReader) {
        consumed = BmpToImageStep(record, "IMG", &picture);
    } else {
        consumed = DialBmpToImageStep(record, "IMG", &picture);
    }
    // What the image step leaves (a refused name, the reason a picture did not load) is
    // written as the engine writes a field that a step did not consume.
    if (!consumed)
        steptext::AddItemIfNotEmpty(record, "IMG", picture.text);
}

// The reader writes the marker of a picture anywhere in the cell at the cell's start.
std::string CellImageMarker(const std::string& text)
{
    if (!BeginsWith(text, kImageMarker))
        return {};
    const std::size_t bar = text.find('|', std::strlen(kImageMarker));
    return bar == std::string::npos ? std::string() : text.substr(0, bar + 1);
}

template <std::size_t N>
bool WriteNames(TagDoc* record, RawRecordItem* field, const char* header)
{
    if (!IsTextField(record, field))
        return true;
    std::string names, picture;
    std::unordered_set<std::string> seen;
    for (const std::string& row : TableRows(*field, header)) {
        std::array<std::string, N> cells = Cells<N>(row);
        const std::string& name = cells[0];
        // A three-cell row repeats the main name in its second cell; the main name's own row
        // gives it once, so that the drug's main name is among its names.
        if (!name.empty() && seen.insert(name).second)
            steptext::AppendLine(names, name);
        if (picture.empty())
            picture = cells[N - 1];
    }
    if (picture.empty())
        picture = CellImageMarker(field->text);
    WritePicture(record, *field, picture);
    steptext::AddItemIfNotEmpty(record, "DN", names);
    return true;
}

} // namespace

// Every cell of a row keeps its place: a cell's text is preceded by as many TABs as cells
// come before it in the row, so that an empty cell does not move the next one into its place.
std::string FlattenNestedTable(const std::string& text)
{
    std::string result;
    bool inCell = false;
    int column = 0;
    int tabs = 0; // TABs written in the current row
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t tag = text.find(kTagStart, pos);
        const std::size_t textEnd = tag == std::string::npos ? text.size() : tag;
        if (inCell && textEnd > pos) {
            for (; tabs < column; ++tabs)
                result += '\t';
            result.append(text, pos, textEnd - pos);
        }
        if (tag == std::string::npos)
            break;
        const std::size_t end = text.find(kTagEnd, tag + 1);
        if (end == std::string::npos)
            break;
        const std::string_view name(text.data() + tag + 1, end - tag - 1);
        if (name.starts_with("TH") || name.starts_with("TD")) {
            inCell = true;
        } else if (name.starts_with("/TH") || name.starts_with("/TD")) {
            inCell = false;
            ++column;
        } else if (name.starts_with("TR")) {
            if (!result.empty())
                result += '\n';
            column = 0;
            tabs = 0;
        }
        pos = end + 1;
    }
    return result;
}

void RegisterProusSteps(StepRegistry& registry)
{
    const char* source = kProusStepsSource;
    registry.RegisterRawItemStep("PROUS:PI", source, ProusPiStep);
    registry.RegisterRawItemStep("PDDP:PI", source, PddpPiStep);
    registry.RegisterRawItemStep("PROUS:PRAI", source, ProusPraiStep);
    registry.RegisterRawItemStep("PDDP:AP", source, PddpApStep);
    registry.RegisterRawItemStep("PROUS:RP", source, ProusRpStep);
    registry.RegisterRawItemStep("PDDP:RP", source, PddpRpStep);
}

void RegisterProusSteps()
{
    RegisterProusSteps(StepRegistries());
}

bool ProusPiStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    return WritePatents(record, field, false);
}

bool PddpPiStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    return WritePatents(record, field, true);
}

bool ProusPraiStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    if (!IsTextField(record, field))
        return true;
    steptext::EarliestDate earliest;
    std::string lines;
    for (const std::string& row : TableRows(*field, "Priority Data")) {
        const std::array<std::string, 2> cells = Cells<2>(row);
        if (!cells[0].empty())
            steptext::AppendLine(lines, cells[0] + '\t' + DateForm(cells[1], &earliest));
    }
    steptext::AddItemIfNotEmpty(record, "PR", lines);
    earliest.WriteItem(record, "PRD");
    return true;
}

bool PddpApStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    if (!IsTextField(record, field))
        return true;
    std::string lines;
    for (const std::string& row : TableRows(*field, "Application Number")) {
        const std::array<std::string, 2> cells = Cells<2>(row);
        if (!cells[0].empty())
            steptext::AppendLine(lines, cells[0] + '\t' + DateForm(cells[1]));
    }
    steptext::AddItemIfNotEmpty(record, "AP", lines);
    return true;
}

bool ProusRpStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    return WriteNames<3>(record, field, "Main Name");
}

bool PddpRpStep(TagDoc* record, const std::string& /*tag*/, RawRecordItem* field)
{
    return WriteNames<2>(record, field, "Main Drug");
}
