#pragma once
// The RTF export ("RTF (records only)"): the full records of a range of the chart's visible
// rows in one RTF document, without the chart table. RTFChartVisitor takes the records from the
// chart walk and writes each through the RTF record writer; rtfexport.h runs it into a file.

#include "chart/visitor/chartvisitor.h"
#include "export/recordtext/rtfrecordwriter.h"

#include <ostream>

class ImageRefList;

class RTFChartVisitor : public ChartVisitor {
public:
    // Record numbers count the visible rows from 1; first to last is the range written.
    RTFChartVisitor(std::ostream& out, int first, int last, ImageRefList* images);

    void SetNumberRecords(bool number) { numberRecords_ = number; }
    void SetNewPagePerRecord(bool newPage) { newPagePerRecord_ = newPage; }
    int Written() const { return written_; }

    void BeginChart(ChartDoc*) override {}
    bool WantsChartTable() override { return false; }
    void BeginColumns(ColumnList*) override {}
    void EndColumns() override {}
    void VisitColumn(Column*) override {}
    void BeginRows(RowList*) override {}
    void EndRows() override {}
    void BeginRow(Row*) override {}
    void BeginRowCells(ChartCellList*) override {}
    void EndRowCells() override {}
    void BeginCell(ChartCell*) override {}
    void BeginEntries(CellEntryList*) override {}
    void EndEntries() override {}
    void VisitEntry(CellEntry*) override {}
    void VisitImage(CellImage*) override {}
    bool WantsRecords() override { return true; }
    void BeginRecords(int count) override;
    void VisitRecord(TagDoc* record, DBInformation* database) override;
    void EndRecords() override;
    void EndChart() override {}

private:
    std::ostream& out_;
    int first_;
    int last_;
    int recordCount_ = 0;
    int recordNumber_ = 0;
    int written_ = 0;
    bool newPagePerRecord_ = false;
    bool numberRecords_ = false;
    RtfRecordWriter writer_;
};
