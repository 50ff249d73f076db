#pragma once
// Comma- or semicolon-separated values with quoted fields: the "VantagePoint CSV" and "CSV -
// for Excel" exports of the chart table. Every field is quoted, a quote inside a field is
// doubled, and line ends inside a cell stay inside its quotes.

#include "export/text/tabchartvisitor.h"

#include <string>

struct QuotedExportInfo {
    std::string separator = ",";
    bool header = true;
    // The entries of a cell in one quoted field, joined as the tab-delimited form joins them
    // (";", or a line end between sub-tables), so that a spreadsheet keeps every cell in its
    // column. Off, each entry is a quoted text of its own joined by ";" (VantagePoint's form).
    bool entriesInOneField = false;
};

// The separator that [Preferences] SpecialCSVSeparator of the settings file sets for every
// CSV export; empty when it sets none.
std::string SpecialCsvSeparator(const std::string& iniPath);

class QuotedChartVisitor : public TextChartVisitorBase {
public:
    QuotedChartVisitor(std::string& out, const QuotedExportInfo& info);

    void BeginColumns(ColumnList* columns) override;
    void EndColumns() override;
    void VisitColumn(Column* column) override;
    void BeginRow(Row* row) override;
    void BeginCell(ChartCell* cell) override;
    void VisitEntry(CellEntry* entry) override;
    void EndEntries() override;

private:
    void WriteQuotedContent(std::string_view text);

    QuotedExportInfo info_;
    bool subColumnWritten_ = false;
};
