#pragma once
// The HTML export: a chart as one page with its title, the chart table (one row per visible
// row, one cell per visible column), the pictures of picture cells as JPEG files in a folder
// beside the page, and optionally every record in full after the table, linked to and from its
// row. The page declares the Windows-1252 character set its bytes are in.

#include "chart/visitor/chartvisitor.h"
#include "export/html/htmlexportinfo.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

class ChartColorScheme;
class ChartModelHost;
class FontList;
class ImageRefList;

// What the page needs of the chart beyond the walk.
struct HtmlChartContext {
    std::string title; // the databases and the chart's title, as the page title shows them
    std::string generator = "Grallix";
    FontList* fonts = nullptr;
    ChartColorScheme* colors = nullptr;
    ChartModelHost* host = nullptr; // for the rows' publisher addresses
    ImageRefList* images = nullptr; // for the records' pictures
    bool linkPatentNumbers = true;  // [PatentLinks] Enable
    bool includeRecordNumbers = true; // [HTMLExport] IncludeRecordNumbers
    std::string anchorStamp;        // the export time as DOS date and time words, with records
};

class HTMLChartVisitor : public ChartVisitor {
public:
    HTMLChartVisitor(std::ostream& out, const std::filesystem::path& outputFile,
                     HTMLExportInfo& options, HtmlChartContext context);

    // The picture files the export wrote, in order.
    const std::vector<std::filesystem::path>& WrittenPictures() const { return pictures_; }

    void BeginChart(ChartDoc* chart) override;
    bool WantsChartTable() override { return true; }
    void BeginColumns(ColumnList* columns) override;
    void EndColumns() override;
    void VisitColumn(Column* column) override;
    void BeginRows(RowList* rows) override;
    void EndRows() override;
    void BeginRow(Row* row) override;
    void BeginRowCells(ChartCellList* cells) override;
    void EndRowCells() override;
    void BeginCell(ChartCell* cell) override;
    void BeginEntries(CellEntryList*) override {}
    void EndEntries() override {}
    void VisitEntry(CellEntry* entry) override;
    void VisitImage(CellImage* image) override;
    bool WantsRecords() override { return options_.includeRecords; }
    void BeginRecords(int count) override;
    void VisitRecord(TagDoc* record, DBInformation* database) override;
    void EndRecords() override;
    void EndChart() override;

private:
    struct ColumnInfo {
        Column* column = nullptr;
        int width = 0;
        std::vector<int> subWidths;   // of the visible sub-columns, in list order
        std::vector<bool> subVisible; // one per sub-column of the list, hidden ones included
        int visibleSubColumns = 0;
    };

    void WriteHead();
    void WriteTitle();
    void CloseCell();
    void WriteLines(std::string_view text, bool raw);
    void WriteStyled(const CellEntry& entry, std::string_view text, bool raw);
    std::string PatentLinked(const std::string& text, bool& linked) const;
    bool PictureFolderReady();
    const ColumnInfo* CurrentColumn() const;
    bool StyleSheetLayout() const { return options_.useNewStyles; }

    std::ostream& out_;
    HTMLExportInfo& options_;
    HtmlChartContext context_;
    std::string pictureFolderName_;
    std::filesystem::path pictureFolder_;
    bool picturesEnabled_ = true;
    bool pictureFolderReady_ = false;
    std::vector<std::filesystem::path> pictures_;
    int rowsPerTable_ = -1;
    std::vector<ColumnInfo> columns_;
    std::ostringstream header_;
    int level_ = 0;
    int subColumnIndex_ = 0;
    int rowNumber_ = 0;
    int rowsLeft_ = 0;
    bool headerWritten_ = false;
    std::map<int, int> rowsPerDatabase_;
    bool severalDatabases_ = false;
    Row* row_ = nullptr;
    bool rowHasRecord_ = false;
    int cellIndex_ = 0;
    bool cellOpen_ = false;
    bool firstCellLinkOpen_ = false;
    ChartCell* cell_ = nullptr;
    int picturesInRow_ = 0;
    int recordCount_ = 0;
    int recordNumber_ = 0;
};
