/*
 * Divides a chart into printed pages. SetPrintParams drives the work: LayOut turns the device's
 * page into a grid area in screen-resolution units, then Paginate measures columns and rows and
 * cuts them into bands, and each pairing of a row band with a column band is one page. Columns
 * must be measured before rows, because cell heights depend on the column widths and the rows
 * start below the header height found with the columns. The widths and heights stay stored by list
 * index for the lookup methods.
 */
#include "export/print/chartprintout.h"

#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/celltext/subtablereader.h"
#include "chart/columns/column.h"
#include "chart/document/chartdoc.h"
#include "chart/fonts/font.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "export/print/fittowidth.h"
#include "export/print/printtext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The display kind of a column whose text cells stand for pictures.
constexpr int kPictureDisplayKind = 3;

} // namespace

// The document must have a page setup, as it is dereferenced here, and page_ must be declared
// before the members initialised from it. A shade level of 20 gives a grey of 80 * 255 / 100 =
// 204; level 0 gives 255, and values beyond the range are clamped.
ChartPrintout::ChartPrintout(ChartDoc& doc, std::string title)
    : Printout(std::move(title)), doc_(doc), page_(*doc.GetPageSetup()),
      printFirstColumn_(page_.printFirstColumn != 0), printRowNumbers_(page_.printRowNumbers != 0),
      pageBreaks_(page_.pageBreakOnSort != 0), shaded_(page_.shadedRows != 0),
      shadeGrey_(std::clamp((100 - page_.shadeLevel) * 255 / 100, 0, 255)),
      verticalLines_(page_.linesBetweenColumns != 0), titleFont_(ArialBold(15)),
      footerNameFont_(ArialBold(12, true)), footerFont_(ArialBold(12)),
      screenDpi_(std::max(1, ScreenPixelsPerInchY()))
{
    if (FontList* fonts = doc.GetFonts())
        for (int i = 0; i < fonts->Count(); ++i)
            if (const Font* font = fonts->GetFont(i); font && font->Get())
                chartFonts_.push_back(PrintFontOf(*font->Get()));
    if (const char* chartTitle = doc.GetChartTitle())
        title_ = chartTitle;
}

ChartPrintout::~ChartPrintout() = default;

// Resolves the index through the font list first, then falls back to the first font if it is still
// out of range, or to a fixed one if the chart has no fonts.
QFont ChartPrintout::ChartFont(int index) const
{
    if (chartFonts_.empty())
        return ArialBold(12);
    if (FontList* fonts = doc_.GetFonts())
        index = fonts->ResolveIndex(index);
    if (index < 0 || index >= static_cast<int>(chartFonts_.size()))
        index = 0;
    return chartFonts_[static_cast<std::size_t>(index)];
}

// Until Paginate has run, the number of pages is unknown and INT_MAX stands in as the upper limit.
PrintDialogInfo ChartPrintout::GetDialogInfo()
{
    const int pages = static_cast<int>(pages_.size());
    return {1, pages == 0 ? INT_MAX : pages, 0, 0};
}

bool ChartPrintout::HasPage(int page) { return page >= 1 && page <= static_cast<int>(pages_.size()); }

// Zero for an index out of range, for a hidden column, and before the columns have been measured.
int ChartPrintout::PrintWidth(int columnIndex) const
{
    return columnIndex >= 0 && columnIndex < static_cast<int>(printWidths_.size())
               ? printWidths_[static_cast<std::size_t>(columnIndex)]
               : 0;
}

int ChartPrintout::SubPrintWidth(int columnIndex, int subIndex) const
{
    if (columnIndex < 0 || columnIndex >= static_cast<int>(subPrintWidths_.size()))
        return 0;
    const auto& subs = subPrintWidths_[static_cast<std::size_t>(columnIndex)];
    return subIndex >= 0 && subIndex < static_cast<int>(subs.size())
               ? subs[static_cast<std::size_t>(subIndex)]
               : 0;
}

int ChartPrintout::PrintHeight(int rowIndex) const
{
    return rowIndex >= 0 && rowIndex < static_cast<int>(printHeights_.size())
               ? printHeights_[static_cast<std::size_t>(rowIndex)]
               : 0;
}

// An index into the whole column list, hidden columns included, or -1 when none is visible.
int ChartPrintout::FirstVisibleColumn() const
{
    ColumnList& columns = doc_.GetColumns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.GetColumn(i)->IsVisible())
            return i;
    return -1;
}

// LayOut works from params_ and not from the argument, so the base class call has to come first.
void ChartPrintout::SetPrintParams(const PrintParams& params)
{
    Printout::SetPrintParams(params);
    // LayOut divides by both resolutions, so zero must not reach it.
    if (params.pageSize.isEmpty() || params.dpiX <= 0 || params.dpiY <= 0)
        return; // no device to lay out for
    LayOut();
    // Paginate always yields at least one page, so an empty list means it has not run. Later calls
    // renew the geometry but keep the first division into pages.
    if (pages_.empty())
        Paginate();
}

// A page 4800 dots wide at 600 dpi becomes 4800 * 96 / 600 = 768 units on a 96 dpi screen. The
// grid gets what the margins, the title and 30 units at the bottom leave over.
void ChartPrintout::LayOut()
{
    // Page units: the printable page in logical units of the screen's resolution.
    pageExtent_ = QSizeF(double(params_.pageSize.width()) * screenDpi_ / params_.dpiX,
                         double(params_.pageSize.height()) * screenDpi_ / params_.dpiY);
    // The margins are inches of the page setup, measured from the printable page's edges.
    margin_ = QRectF(QPointF(page_.leftMargin * screenDpi_, page_.topMargin * screenDpi_),
                     QPointF(pageExtent_.width() - page_.rightMargin * screenDpi_,
                             pageExtent_.height() - page_.bottomMargin * screenDpi_));
    const int titleWidth = std::max(1, int(margin_.width()) - 3);
    const int titleHeight =
        title_.empty() ? 1 : WrappedHeight(titleFont_, PrintText(title_), titleWidth) + 1;
    titleRect_ = QRectF(margin_.left(), margin_.top(), titleWidth, titleHeight);
    gridOnPage_ = QRectF(QPointF(margin_.left(), margin_.top() + titleHeight),
                         QPointF(margin_.right(), margin_.bottom() - 30));
    // Large margins can leave nothing or less; one unit is kept so that the sizes stay positive.
    if (gridOnPage_.height() < 1)
        gridOnPage_.setHeight(1);
    if (gridOnPage_.width() < 1)
        gridOnPage_.setWidth(1);

    // Grid units per page unit. At 50 percent it is 2.0, so grid_ is twice as wide and high as its
    // place on the page and holds more of the chart. A percentage of 10 or less, or a fit to zero
    // pages, leaves it at 1.0.
    gridScale_ = 1.0;
    if (page_.scalingMode == PgData::kFitToPages && page_.pagesWide > 0) {
        // Worked out on the first layout and reused afterwards. It needs the width of gridOnPage_,
        // so it cannot move above that.
        if (!fitWorkedOut_) {
            fitScale_ = WorkOutFitScale();
            fitWorkedOut_ = true;
        }
        gridScale_ = fitScale_;
    } else if (page_.scalingMode != PgData::kFitToPages && page_.scalePercent > 10) {
        gridScale_ = 100.0 / page_.scalePercent;
    }
    grid_ = QRectF(0, 0, gridOnPage_.width() * gridScale_, gridOnPage_.height() * gridScale_);
}

// Must add up widths just as MeasureColumn does, or the scale would not suit the bands cut later.
// Sub-columns of 40 and 60 count as 45 + 65 = 110, and the column's own width is then ignored.
double ChartPrintout::WorkOutFitScale()
{
    FitToWidthInput input;
    ColumnList& columns = doc_.GetColumns();
    for (int i = 0; i < columns.Count(); ++i) {
        const Column* column = columns.GetColumn(i);
        if (!column->IsVisible())
            continue;
        int width = column->GetWidth() + 5;
        if (const ColumnList* subs = column->GetSubColumns(); subs && subs->Count() > 0) {
            width = 0;
            for (int s = 0; s < subs->Count(); ++s)
                width += doc_.GetSubColumnWidth(i, s) + 5;
        }
        input.columnWidths.push_back(width);
    }
    // The count of visible rows is the highest number to print, so its text sets the width for all
    // of them.
    if (printRowNumbers_) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", doc_.GetRows().CountVisible());
        input.rowNumberWidth = QFontMetrics(ChartFont(0)).horizontalAdvance(count) + 5;
    }
    input.available = int(gridOnPage_.width());
    input.pages = page_.pagesWide;
    input.firstColumnRepeated = printFirstColumn_;
    return FitToWidthScale(input);
}

// The order matters: the row number width must be known before the columns are placed, and the
// columns before the rows.
void ChartPrintout::Paginate()
{
    // The row numbers printed are the display numbers the grid shows.
    doc_.GetRows().NumberRows();
    rowNumberWidth_ = 0;
    if (printRowNumbers_) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", doc_.GetRows().CountVisible());
        rowNumberWidth_ = QFontMetrics(ChartFont(0)).horizontalAdvance(count) + 5;
    }
    const auto columnBands = ColumnBandRanges();
    const auto rowBands = RowBandRanges();
    columnBands_ = static_cast<int>(columnBands.size());
    rowBands_ = static_cast<int>(rowBands.size());
    pages_.clear();
    // Pages run across before they run down: with three column bands, pages 1 to 3 show the first
    // row band and page 4 starts the second.
    for (const auto& rows : rowBands)
        for (const auto& columns : columnBands)
            pages_.push_back({columns.first, columns.second, rows.first, rows.second});
}

// Stores the width at index and raises header to the tallest title so far. The 5 units added to a
// width are taken off again where text is wrapped in it. The sub-widths are appended, so the
// caller must have emptied them.
void ChartPrintout::MeasureColumn(int index, Column& column, int& header)
{
    auto& subWidths = subPrintWidths_[static_cast<std::size_t>(index)];
    int width = column.GetWidth() + 5;
    int titleHeight = WrappedHeight(footerFont_, PrintText(column.GetTitle() ? column.GetTitle() : ""),
                                    width - 5);
    if (const ColumnList* subs = column.GetSubColumns(); subs && subs->Count() > 0) {
        width = 0;
        int tallestSub = 0;
        for (int s = 0; s < subs->Count(); ++s) {
            const int subWidth = doc_.GetSubColumnWidth(index, s) + 5;
            subWidths.push_back(subWidth);
            width += subWidth;
            const Column* sub = subs->GetColumn(s);
            tallestSub = std::max(tallestSub, WrappedHeight(footerFont_,
                                                            PrintText(sub->GetTitle() ? sub->GetTitle() : ""),
                                                            subWidth - 5));
        }
        // The sub-titles stand under the column's title, which spans them all.
        titleHeight = WrappedHeight(footerFont_, PrintText(column.GetTitle() ? column.GetTitle() : ""),
                                    width - 5) +
                      tallestSub;
    }
    printWidths_[static_cast<std::size_t>(index)] = width;
    header = std::max(header, titleHeight);
}

// Gives inclusive index ranges, which may span hidden columns of width 0. With a right edge of
// 500, no row numbers, a repeated column of 100 and three of 150, x goes 3, 103, 253, 403; the
// last would reach 553, so it opens a second band at 3 + 100 + 150 = 253.
std::vector<std::pair<int, int>> ChartPrintout::ColumnBandRanges()
{
    ColumnList& columns = doc_.GetColumns();
    const int count = columns.Count();
    printWidths_.assign(static_cast<std::size_t>(count), 0);
    subPrintWidths_.assign(static_cast<std::size_t>(count), {});
    const int first = FirstVisibleColumn();
    const bool repeat = printFirstColumn_ && first >= 0;
    int tallest = 0;
    std::vector<std::pair<int, int>> bands;
    int bandStart = repeat ? first + 1 : 0;
    bool bandHasColumn = false;
    double x = grid_.left() + rowNumberWidth_ + 3;
    for (int i = 0; i < count; ++i) {
        Column* column = columns.GetColumn(i);
        if (!column->IsVisible())
            continue;
        MeasureColumn(i, *column, tallest);
        const int width = printWidths_[static_cast<std::size_t>(i)];
        if (repeat && i == first) {
            x += width;
            continue; // on every page, in no band of its own
        }
        // The bandHasColumn test lets a column wider than the page have a band to itself instead
        // of leaving an empty band before it.
        if (bandHasColumn && x + width > grid_.right()) {
            bands.emplace_back(bandStart, i - 1);
            bandStart = i;
            x = grid_.left() + rowNumberWidth_ + width + 3 +
                (repeat ? printWidths_[static_cast<std::size_t>(first)] : 0);
        } else {
            x += width;
        }
        bandHasColumn = true;
    }
    // Adds the band still open, and makes one even when no column is visible, so that there is
    // always a page.
    if (bandHasColumn || bands.empty())
        bands.emplace_back(bandStart, std::max(bandStart, count - 1));
    // RowBandRanges reads this to find where the rows start.
    headerHeight_ = tallest + 4;
    return bands;
}

// Reads the width stored by MeasureColumn, so the columns must be measured first. A missing or
// empty cell still takes one line.
int ChartPrintout::MeasureCell(ChartCell* cell, int columnIndex, const Column& column)
{
    const int width = printWidths_[static_cast<std::size_t>(columnIndex)];
    if (!cell)
        return LineHeight(ChartFont(1));
    if (cell->IsImageCell()) {
        // 12 units are taken off the width for the picture and added to its height.
        return cell->GetPicture().GetScaledHeight(width - 5 - 12) + 12;
    }
    const CellEntry* entry = cell->GetEntry(0);
    const QFont font = ChartFont(entry ? entry->GetFont() : 1);
    const char* text = entry ? entry->GetText() : nullptr;
    if (!text || !*text)
        return LineHeight(font);
    if (const ColumnList* subs = column.GetSubColumns(); subs && subs->Count() > 0) {
        // A line of the sub-table is as high as its tallest field, and the lines are added up.
        SubTableReader reader(text, subs->Count());
        int height = 0;
        do {
            int lineHeight = LineHeight(font);
            std::string_view field;
            for (int s = 0; reader.NextField(field); ++s)
                lineHeight = std::max(lineHeight, WrappedHeight(font, PrintText(field),
                                                                SubPrintWidth(columnIndex, s) - 5));
            height += lineHeight;
        } while (reader.NextLine());
        return height;
    }
    // The height is two thirds of the width: 150 units of usable width give 100.
    if (column.GetDisplayKind() == kPictureDisplayKind)
        return 2 * (width - 5) / 3;
    // A text measured as if a line break followed it, as it is laid out on screen.
    QString shown = PrintText(text);
    // One break is taken off because the line added below stands for it, so a one-line text
    // measures two lines with or without it.
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    return WrappedHeight(font, shown, width - 5) + LineHeight(font);
}

// Cells are looked up by column id but widths by position in the list, so both are passed on. The
// 5 units are added once per row.
int ChartPrintout::MeasureRow(const Row& row)
{
    ColumnList& columns = doc_.GetColumns();
    int tallest = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const Column* column = columns.GetColumn(i);
        if (!column->IsVisible())
            continue;
        tallest = std::max(tallest, MeasureCell(row.GetCell(column->GetColumnId()), i, *column));
    }
    return tallest + 5;
}

// Hidden rows keep a height of 0 and may lie inside a band. A row too tall for the page gets a
// band of its own and is not split here.
std::vector<std::pair<int, int>> ChartPrintout::RowBandRanges()
{
    RowList& rows = doc_.GetRows();
    printHeights_.assign(static_cast<std::size_t>(rows.Count()), 0);
    std::vector<std::pair<int, int>> bands;
    const double top = grid_.top() + headerHeight_ + 4;
    double y = top;
    int bandStart = 0;
    bool bandHasRow = false;
    for (int i = 0; i < rows.Count(); ++i) {
        const Row* row = rows.GetRow(i);
        if (!row->IsVisible())
            continue;
        const int height = MeasureRow(*row);
        printHeights_[static_cast<std::size_t>(i)] = height;
        // Together with bandHasRow, a group start on the first visible row opens no empty page
        // before it.
        const bool groupBreak = pageBreaks_ && row->IsGroupStart();
        if (bandHasRow && (groupBreak || y + height > grid_.bottom())) {
            bands.emplace_back(bandStart, i - 1);
            bandStart = i;
            y = top + height;
        } else {
            y += height;
        }
        bandHasRow = true;
    }
    // Added without a test, so a chart with no rows still gets the band 0 to 0 and with it a page.
    bands.emplace_back(bandStart, std::max(bandStart, rows.Count() - 1));
    return bands;
}
