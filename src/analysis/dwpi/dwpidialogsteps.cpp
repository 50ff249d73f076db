#include "analysis/dwpi/dwpidialogsteps.h"

#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/dwpi/dwpiintermediate.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/dialog/extractfieldlabel.h"
#include "records/definitions/stepregistry.h"
#include "records/text/stringeditor.h"

#include <algorithm>
#include <vector>

namespace {

// The cells of one Dialog table row, cut at tabs into count cells (the last one taking the
// rest of the row), each without blanks at its ends; missing cells are empty.
std::vector<std::string> RowCells(const std::string& line, std::size_t count)
{
    std::vector<std::string> cells = dwpi::SplitAt(line, '\t', count);
    cells.resize(count);
    for (std::string& cell : cells)
        dwpi::StripBlanksInPlace(cell);
    return cells;
}

// The cells of the two family table forms.
struct FamilyRow {
    std::string number, kind, date, week, basicMark;
    std::string application, applicationKind, applicationDate;
};

FamilyRow ReadFamilyRow(const std::string& line, bool patentsOnly)
{
    FamilyRow row;
    if (patentsOnly) {
        std::vector<std::string> c = RowCells(line, 5);
        row = FamilyRow{c[0], c[1], c[2], c[3], c[4], "", "", ""};
    } else {
        std::vector<std::string> c = RowCells(line, 8);
        row = FamilyRow{c[0], c[1], c[2], c[6], c[7], c[3], c[4], c[5]};
    }
    return row;
}

// The family table's form, told by the table itself: a row of more than 5 cells is of the
// 8-cell form with the applications (number, kind, date, application number, kind and date,
// week, basic mark); a table without one is of the 5-cell form (number, kind, date, week,
// basic mark). The rule's output tag does not tell: a definition may rename the field.
bool IsPatentsOnlyTable(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (std::count(line.begin(), line.end(), '\t') + 1 > 5)
            return false;
    return true;
}

} // namespace

void RegisterDwpiDialogSteps(StepRegistry& registry)
{
    const char* source = kDwpiStepsSource;
    registry.RegisterAIFactory("DWPI", NewDwpiIntermediate);
    registry.RegisterAIFactory("WPIFV", NewDwpiIntermediate);
    registry.RegisterIntermediateStep("WPIDI:PI", source, WpidiPiStep);
    registry.RegisterIntermediateStep("WPIDI:TI", source, WpidiTiStep);
    registry.RegisterIntermediateStep("WPIDI:FDT", source, WpidiFdtStep);
    registry.RegisterProcStep("WPIDI:PRAI", source, WpidiPraiStep);
}

void RegisterDwpiDialogSteps()
{
    RegisterDwpiDialogSteps(StepRegistries());
}

bool WpidiPiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                 std::string& text, const char* arg)
{
    if (text.size() < 3)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    if (label == "NO. PATENTS")
        return true;
    if (label == "PRIORITY") {
        if (!WpidiPraiStep(record, "PRAI", text, arg))
            dwpi::AddItemIfNotEmpty(record, "PRAI", text);
        return true;
    }
    auto* dwpiIm = dynamic_cast<DwpiIntermediate*>(intermediate);
    if (!dwpiIm)
        return true;
    DwpiFamilyData* family = dwpiIm->GetFamilyData();
    DwpiAppData* applications = dwpiIm->GetAppData();
    const std::vector<std::string> lines = dwpi::NonEmptyLines(text);
    const bool patentsOnly = IsPatentsOnlyTable(lines);
    std::string number;
    std::string kind;
    for (const std::string& line : lines) {
        FamilyRow row = ReadFamilyRow(line, patentsOnly);
        if (!row.number.empty()) {
            const int mode =
                row.basicMark == "B" ? DwpiFamilyData::kBasicFirst : DwpiFamilyData::kFindOrAppend;
            family->Add(mode, row.number, row.kind, &row.date, &row.week);
            number = row.number;
            kind = row.kind;
            if (!patentsOnly && !row.application.empty())
                applications->Add(true, row.number, row.kind, row.application,
                                  row.applicationDate);
        } else if (!patentsOnly && !row.application.empty()) {
            // A further application of the patent named on an earlier row.
            std::string n = number;
            std::string k = kind;
            applications->Add(true, n, k, row.application, row.applicationDate);
        }
    }
    return true;
}

bool WpidiTiStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char*)
{
    auto* dwpiIm = dynamic_cast<DwpiIntermediate*>(intermediate);
    if (!dwpiIm)
        return false;
    if (tag == "TD") {
        StringEditor(text).ReplaceAll("\t", " ");
        CollapseWhitespace(text);
        dwpiIm->SetTitle(text);
    } else if (tag == "TI") {
        std::string label;
        ExtractFieldLabel(text, label);
        StringEditor(text).ReplaceAll("\t", " ");
        CollapseWhitespace(text);
        if (label.empty())
            dwpiIm->SetTitle(text);
        else
            dwpiIm->SetAltTitle(text);
    }
    return true;
}

bool WpidiPraiStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::vector<std::string> lines;
    dwpi::EarliestDate earliest;
    for (const std::string& line : dwpi::NonEmptyLines(text)) {
        std::vector<std::string> cells = RowCells(line, 3);
        std::string& number = cells[0];
        const std::string& date = cells[2];
        NormalizeApplicationNumber(number);
        if (!number.empty() || !date.empty())
            lines.push_back(dwpi::Cells({number, date}));
        earliest.Offer(date);
    }
    dwpi::AddItemIfNotEmpty(record, "PRD", earliest.Iso());
    text = dwpi::Join(lines, "\n");
    return false;
}
