#pragma once
// The chart grid printed as it looks on screen: a title on every page, a header band of the
// column titles (with sub-column titles), one band per row with its cells' text and pictures,
// optional row numbers, shading and vertical lines, and a footer with the program's name, the
// chart's database codes and the page number. Wide charts are cut into bands of columns and
// long charts into bands of rows (pages ordered across, then down); the page setup can scale
// the chart down to a number of pages across. The same printout serves printing and preview.
//
// Logical units are screen pixels (ScreenPixelsPerInchY to the inch); page units map them
// onto the printer's pixels, grid units are page units with the origin at the grid's top-left
// corner, multiplied by the scale. The first SetPrintParams measures and paginates once; the
// print widths and heights are kept, so pages and preview repaints draw without measuring.

#include "export/print/printout.h"

#include <QFont>
#include <QRectF>

#include <string>
#include <vector>

class ChartDoc;
class ChartCell;
class Column;
class PgData;
class QPainter;
class Row;

class ChartPrintout : public Printout {
public:
    // title: the print job's name (the chart window's caption, or "Print Preview").
    ChartPrintout(ChartDoc& doc, std::string title);
    ~ChartPrintout() override;

    void SetPrintParams(const PrintParams& params) override;
    // Min page 1, max page the number of pages (the largest int before pagination), no
    // selection.
    PrintDialogInfo GetDialogInfo() override;
    bool HasPage(int page) override;
    void PrintPage(int page, const QRect& band, int flags) override;

    // One page's share of the chart: indexes into the column and row lists (hidden ones
    // counted), both ends included.
    struct PageEntry {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        bool operator==(const PageEntry&) const = default;
    };
    const std::vector<PageEntry>& Pages() const { return pages_; }
    int ColumnBands() const { return columnBands_; }
    int RowBands() const { return rowBands_; }
    // The grid's scale: grid units per page unit (fit to width, or 100 / the percentage).
    double Scale() const { return gridScale_; }
    // Measures kept by pagination (0 for hidden columns and rows).
    int PrintWidth(int columnIndex) const;
    int SubPrintWidth(int columnIndex, int subIndex) const;
    int PrintHeight(int rowIndex) const;
    int HeaderHeight() const { return headerHeight_; }
    int RowNumberWidth() const { return rowNumberWidth_; }
    // The grid in grid units (its top-left is 0,0) and the margins in page units.
    QRectF GridRect() const { return grid_; }
    QRectF MarginRect() const { return margin_; }
    QRectF GridOnPage() const { return gridOnPage_; }

private:
    // Layout.
    void LayOut();
    double WorkOutFitScale();
    void Paginate();
    std::vector<std::pair<int, int>> ColumnBandRanges();
    std::vector<std::pair<int, int>> RowBandRanges();
    void MeasureColumn(int index, Column& column, int& header);
    int MeasureRow(const Row& row);
    int MeasureCell(ChartCell* cell, int columnIndex, const Column& column);
    int FirstVisibleColumn() const;

    // Drawing.
    void SetPageUnits(QPainter& painter) const;
    void SetGridUnits(QPainter& painter) const;
    void DrawTitleAndFooter(QPainter& painter, int page);
    void DrawHeader(QPainter& painter, const PageEntry& entry, std::vector<double>& lines,
                    std::vector<double>& dotted);
    double DrawColumnTitle(QPainter& painter, int index, double x, std::vector<double>& lines,
                           std::vector<double>& dotted);
    double DrawRows(QPainter& painter, const PageEntry& entry);
    void DrawCell(QPainter& painter, const Row& row, int columnIndex, double x, double y,
                  int rowHeight);
    void DrawFrame(QPainter& painter, double bottom, const std::vector<double>& lines,
                   const std::vector<double>& dotted);

    QFont ChartFont(int index) const;

    ChartDoc& doc_;
    PgData& page_;
    // The page setup's options, copied when the printout is made.
    bool printFirstColumn_;
    bool printRowNumbers_;
    bool pageBreaks_;
    bool shaded_;
    int shadeGrey_;
    bool verticalLines_;
    QFont titleFont_;
    QFont footerNameFont_;
    QFont footerFont_;
    std::vector<QFont> chartFonts_;
    std::string title_;

    int screenDpi_;
    QSizeF pageExtent_; // the page in page units
    QRectF margin_;     // page units
    QRectF titleRect_;  // page units: where the title was measured
    QRectF gridOnPage_; // the grid in page units
    QRectF grid_;       // grid units
    double gridScale_ = 1.0;
    bool fitWorkedOut_ = false;
    double fitScale_ = 1.0;
    int rowNumberWidth_ = 0;
    int headerHeight_ = 0;
    std::vector<int> printWidths_;
    std::vector<std::vector<int>> subPrintWidths_;
    std::vector<int> printHeights_;
    std::vector<PageEntry> pages_;
    int columnBands_ = 0;
    int rowBands_ = 0;
};
