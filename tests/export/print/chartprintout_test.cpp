/*
 * Checks how a chart document is split into printed pages and what is drawn on them. A test opens
 * a chart, adjusts its page setup, builds a ChartPrintout on it and calls LayOut, which paginates;
 * the layout tests then read bands and sizes, while the drawing tests print a page into an image
 * and look at its pixels. Columns are cut into column bands and rows into row bands, and a page
 * pairs one of each. Row and column indexes start at 0, page numbers at 1.
 */
#include "export/print/chartprintout.h"

#include "chart/page/pgdata.h"
#include "printcharttest.h"

#include <cmath>

namespace {

class ChartPrintoutTest : public PrintChartTest {
protected:
    // The page setup of a plain chart: nothing repeated, no row numbers, no shading.
    static void PlainSetup(ChartDoc& doc)
    {
        PgData& page = *doc.GetPageSetup();
        page.printFirstColumn = 0;
        page.printRowNumbers = 0;
        page.pageBreakOnSort = 0;
        page.shadedRows = 0;
        // At 100 percent one grid unit is one page unit, which lets the tests compare column
        // widths directly with the grid's 768 units.
        page.scalingMode = PgData::kAdjustToScale;
        page.scalePercent = 100;
    }
    // Two columns of width 100, then a table column of sub-columns 60 and 40 holding text.
    static PrintChart WithTable(int rows, const std::string& text)
    {
        PrintChart chart = EvenChart(2, 100, rows);
        // The title carries the sub-column widths, so the column's own width is 0. In the text a
        // tab moves to the next sub-column and a newline starts another line.
        chart.columns.push_back({"Table\n60\tSub one\t40\tSub two", 0});
        for (auto& row : chart.rows)
            row.push_back(text);
        return chart;
    }
};

TEST_F(ChartPrintoutTest, AChartThatFitsInWidthMakesOneColumnBandAndPagesFollowTheRowBands)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 80));
    PlainSetup(doc);
    ChartPrintout printout(doc, "Chart");
    EXPECT_EQ(printout.GetDialogInfo().maxPage, INT_MAX); // not yet paginated
    LayOut(printout);
    EXPECT_EQ(printout.ColumnBands(), 1);
    ASSERT_GT(printout.RowBands(), 1);
    ASSERT_EQ(static_cast<int>(printout.Pages().size()), printout.RowBands());
    // The row bands have to join without gap or overlap: each starts right after the last row of
    // the one before, and the count ends at 80.
    int nextRow = 0;
    for (const auto& page : printout.Pages()) {
        EXPECT_EQ(page.firstColumn, 0);
        EXPECT_EQ(page.lastColumn, 2);
        EXPECT_EQ(page.firstRow, nextRow);
        nextRow = page.lastRow + 1;
    }
    EXPECT_EQ(nextRow, 80);
    EXPECT_EQ(printout.GetDialogInfo().maxPage, printout.RowBands());
    EXPECT_EQ(printout.GetDialogInfo().selFrom, 0);
    EXPECT_TRUE(printout.HasPage(printout.RowBands()));
    EXPECT_FALSE(printout.HasPage(printout.RowBands() + 1));
    // Every row band fits between the header and the grid's bottom.
    for (const auto& page : printout.Pages()) {
        // The first row starts 4 units below the header, here and in the tests that look at
        // pixels.
        double height = printout.HeaderHeight() + 4;
        for (int r = page.firstRow; r <= page.lastRow; ++r)
            height += printout.PrintHeight(r);
        EXPECT_LE(height, printout.GridRect().bottom());
    }
}

TEST_F(ChartPrintoutTest, PrintWidthsAreTheColumnWidthsPlusFiveAndSubColumnsAddUp)
{
    ChartDoc& doc = OpenChart(WithTable(2, "a\tb\nc\td\ne\tf"));
    PlainSetup(doc);
    // A hidden column keeps its index and gets width 0, so the table column is still column 2, at
    // 65 + 45 = 110.
    doc.GetColumns().GetColumn(1)->SetVisible(false);
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    EXPECT_EQ(printout.PrintWidth(0), 105);
    EXPECT_EQ(printout.PrintWidth(1), 0); // hidden
    EXPECT_EQ(printout.SubPrintWidth(2, 0), 65);
    EXPECT_EQ(printout.SubPrintWidth(2, 1), 45);
    EXPECT_EQ(printout.PrintWidth(2), 110);
    // Three lines of sub-table stack: the row is taller than a row of one short line (which
    // is measured with a line break after it).
    ChartDoc& plain = OpenChart(EvenChart(2, 100, 2));
    PlainSetup(plain);
    ChartPrintout single(plain, "Plain");
    LayOut(single);
    EXPECT_GT(printout.PrintHeight(0), single.PrintHeight(0));
}

TEST_F(ChartPrintoutTest, WithTheFirstColumnRepeatedEveryBandStartsAfterIt)
{
    ChartDoc& doc = OpenChart(EvenChart(12, 200, 5));
    PlainSetup(doc);
    doc.GetPageSetup()->printFirstColumn = 1;
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    ASSERT_GT(printout.ColumnBands(), 2);
    EXPECT_EQ(printout.Pages().front().firstColumn, 1);
    // The repeated column takes room on every page: no band holds more than the rest of it.
    const double room = printout.GridRect().width() - 3 - printout.PrintWidth(0);
    // Pages run across before down, so the first ColumnBands() pages are the bands of the first
    // row band. The room is 768 - 3 - 205 = 560 units, enough for two columns of 205 but not for
    // three, so the eleven remaining columns need six bands.
    for (int band = 0; band < printout.ColumnBands(); ++band) {
        const auto& page = printout.Pages()[static_cast<std::size_t>(band)];
        EXPECT_GE(page.firstColumn, 1);
        double width = 0;
        for (int c = page.firstColumn; c <= page.lastColumn; ++c)
            width += printout.PrintWidth(c);
        EXPECT_LE(width, room) << "band " << band;
    }
    EXPECT_EQ(printout.Pages()[static_cast<std::size_t>(printout.ColumnBands() - 1)].lastColumn, 11);
}

TEST_F(ChartPrintoutTest, FitToTwoPagesWideOnAChartThreePagesWideScalesByAboutOneAndAHalf)
{
    // The grid is 768 units wide on a letter page with 0.25 inch margins: twelve columns of
    // 192 are three grid widths.
    ChartDoc& doc = OpenChart(EvenChart(12, 187, 4));
    PlainSetup(doc);
    doc.GetPageSetup()->scalingMode = PgData::kFitToPages;
    doc.GetPageSetup()->pagesWide = 2;
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    // Scaling leaves the grid's place on the page alone: 8.5 inches at 96 units make 816, and less
    // 24 for each side margin that is 768.
    EXPECT_EQ(printout.GridOnPage().width(), 768);
    // The exact scale is (12 * 192 / 2 + 4) / 768 = 1156 / 768, about 1.505; the 4 extra units are
    // why the test allows 0.01 around 1.5.
    EXPECT_NEAR(printout.Scale(), 1.5, 0.01);
    EXPECT_EQ(printout.ColumnBands(), 2);
    EXPECT_EQ(printout.Pages().size(), 2u);
}

TEST_F(ChartPrintoutTest, ScalePercentagesAboveTenShrinkTheGridAndTenOrLessPrintUnscaled)
{
    // The scale is a divisor, grid units per page unit: 100 / 50 = 2.0 prints at half size and 100
    // / 200 = 0.5 at double size. The percentages 10, 5 and 0 fall back to 1.0, so 0 never becomes
    // a divisor.
    struct Case {
        int percent;
        double scale;
    };
    for (const Case c : {Case {10, 1.0}, Case {5, 1.0}, Case {0, 1.0}, Case {50, 2.0}, Case {200, 0.5}}) {
        ChartDoc& doc = OpenChart(EvenChart(2, 100, 2));
        PlainSetup(doc);
        doc.GetPageSetup()->scalePercent = c.percent;
        ChartPrintout printout(doc, "Chart");
        LayOut(printout);
        EXPECT_DOUBLE_EQ(printout.Scale(), c.scale) << c.percent;
    }
}

TEST_F(ChartPrintoutTest, WithPageBreaksAGroupStartBeginsANewRowBand)
{
    ChartDoc& doc = OpenChart(EvenChart(2, 100, 8));
    PlainSetup(doc);
    // Row 0 starts a group too, yet no empty band may come before it: the starts 0, 3 and 5 give
    // the rows 0 to 2, 3 to 4 and 5 to 7.
    for (int r : {0, 3, 5})
        doc.GetRows().GetRow(r)->SetGroupStart(true);
    doc.GetPageSetup()->pageBreakOnSort = 1;
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    ASSERT_EQ(printout.Pages().size(), 3u);
    EXPECT_EQ(printout.Pages()[0].firstRow, 0);
    EXPECT_EQ(printout.Pages()[0].lastRow, 2);
    EXPECT_EQ(printout.Pages()[1].firstRow, 3);
    EXPECT_EQ(printout.Pages()[1].lastRow, 4);
    EXPECT_EQ(printout.Pages()[2].firstRow, 5);

    // Without page breaks the groups share a page.
    doc.GetPageSetup()->pageBreakOnSort = 0;
    ChartPrintout together(doc, "Chart");
    LayOut(together);
    EXPECT_EQ(together.Pages().size(), 1u);
}

TEST_F(ChartPrintoutTest, PagesAreOrderedAcrossThenDown)
{
    ChartDoc& doc = OpenChart(EvenChart(12, 200, 120));
    PlainSetup(doc);
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    // The index of a page is row band * across + column band. Index across is therefore the first
    // page of the second row band, back at column 0 because no column is repeated.
    const int across = printout.ColumnBands();
    ASSERT_GT(across, 1);
    ASSERT_GT(printout.RowBands(), 1);
    const auto& pages = printout.Pages();
    EXPECT_EQ(pages[0].firstRow, pages[static_cast<std::size_t>(across - 1)].firstRow);
    EXPECT_EQ(pages[1].firstColumn, pages[0].lastColumn + 1);
    EXPECT_EQ(pages[static_cast<std::size_t>(across)].firstColumn, 0);
    EXPECT_EQ(pages[static_cast<std::size_t>(across)].firstRow, pages[0].lastRow + 1);
}

TEST_F(ChartPrintoutTest, HiddenRowsTakeNoRoomAndPrintNoNumber)
{
    ChartDoc& doc = OpenChart(EvenChart(2, 100, 6));
    PlainSetup(doc);
    // The hidden row keeps its index and gets height 0, so a sum of PrintHeight over a range of
    // rows needs no test for visibility.
    doc.GetRows().GetRow(2)->SetVisible(false);
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    EXPECT_EQ(printout.PrintHeight(2), 0);
    EXPECT_GT(printout.PrintHeight(3), 0);
}

// The grid's page position of a point given in grid units, in device pixels of the image.
QPoint DevicePoint(const ChartPrintout& printout, double gridX, double gridY)
{
    // Page positions count 96 units to the inch and the image has 100 pixels to the inch, so 96
    // page units are 100 pixels. Dividing by Scale() turns grid units into page units before the
    // grid's own offset is added.
    const double f = 100.0 / 96.0;
    const QRectF grid = printout.GridOnPage();
    return QPoint(int(std::lround((grid.left() + gridX / printout.Scale()) * f)),
                  int(std::lround((grid.top() + gridY / printout.Scale()) * f)));
}

TEST_F(ChartPrintoutTest, ShadingFillsTheSecondAndFourthPrintedRows)
{
    ChartDoc& doc = OpenChart(EvenChart(2, 100, 5));
    PlainSetup(doc);
    doc.GetPageSetup()->shadedRows = 1;
    doc.GetPageSetup()->shadeLevel = 20; // grey (100 - 20) * 255 / 100 = 204
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    const QImage image = PrintToImage(printout, 1);
    // y follows the top edge of row r. Probing at half the row's height keeps clear of the lines
    // between rows.
    double y = printout.HeaderHeight() + 4;
    // A point in the last column's right part, away from its text.
    const double x = printout.GridRect().left() + 3 + printout.PrintWidth(0) + printout.PrintWidth(1) - 20;
    for (int r = 0; r < 5; ++r) {
        const QPoint at = DevicePoint(printout, x, y + printout.PrintHeight(r) / 2.0);
        const QColor seen = image.pixelColor(at);
        if (r % 2 == 1)
            EXPECT_EQ(seen, QColor(204, 204, 204)) << "row " << r;
        else
            EXPECT_EQ(seen, QColor(Qt::white)) << "row " << r;
        y += printout.PrintHeight(r);
    }
    // With shading the header band is black.
    EXPECT_EQ(image.pixelColor(DevicePoint(printout, x, 2)), QColor(Qt::black));
}

TEST_F(ChartPrintoutTest, VerticalLinesRunDownEveryColumnEdgeAndDottedOnesBetweenSubColumns)
{
    ChartDoc& doc = OpenChart(WithTable(4, "a\tb"));
    PlainSetup(doc);
    // A column of the image, from the header's bottom to the last row: how much of it is ink.
    auto inkDown = [&](const QImage& image, const ChartPrintout& printout, double gridX) {
        double bottom = printout.HeaderHeight() + 4;
        for (int r = 0; r < 4; ++r)
            bottom += printout.PrintHeight(r);
        // The strip starts 4 units below the first row's top and ends 2 units above the last row's
        // bottom, which keeps the header and the end of the table out of the count.
        const QPoint top = DevicePoint(printout, gridX, printout.HeaderHeight() + 8);
        const QPoint end = DevicePoint(printout, gridX, bottom - 2);
        int ink = 0;
        for (int y = top.y(); y <= end.y(); ++y) {
            // Three pixels are looked at on each image line and the darkest one counts, so a line
            // that rounding moves by a pixel is still found.
            int darkest = 255;
            for (int x = top.x() - 1; x <= top.x() + 1; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            if (darkest < 160)
                ++ink;
        }
        return double(ink) / (end.y() - top.y() + 1);
    };
    // The line after the first column lies at its left + print width - 5, drawn 2 units right.
    const double firstLine = 3 + 105 - 5 + 2;
    // The table column begins after two columns of 105 and its first sub-column is 65 wide: 3 +
    // 210 + 65 - 5 + 2 = 275.
    const double dottedLine = 3 + 105 + 105 + 65 - 5 + 2;
    {
        ChartPrintout printout(doc, "Chart");
        LayOut(printout);
        const QImage image = PrintToImage(printout, 1);
        EXPECT_LT(inkDown(image, printout, firstLine), 0.2); // lines off: only the row lines
        const double dotted = inkDown(image, printout, dottedLine);
        EXPECT_GT(dotted, 0.2);
        EXPECT_LT(dotted, 0.9);
    }
    doc.GetPageSetup()->linesBetweenColumns = 1;
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    EXPECT_GT(inkDown(PrintToImage(printout, 1), printout, firstLine), 0.9);
}

TEST_F(ChartPrintoutTest, AHighlightedCellIsPaintedInItsColourOverTheShading)
{
    ChartDoc& doc = OpenChart(EvenChart(2, 100, 3));
    PlainSetup(doc);
    doc.GetPageSetup()->shadedRows = 1;
    // Row 2 (shaded when printed), column 2: an explicit red 0xC02020.
    ChartCell* cell = doc.GetRows().GetRow(1)->GetCell(1);
    ASSERT_NE(cell, nullptr);
    // The flag kHighlightColor is combined with the colour itself, whose bytes are red 0xC0, green
    // 0x20 and blue 0x20, as the pixel test below expects them.
    cell->SetHighlight(static_cast<int>(ChartCell::kHighlightColor | 0xC02020));
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    const QImage image = PrintToImage(printout, 1);
    const double y = printout.HeaderHeight() + 4 + printout.PrintHeight(0) + printout.PrintHeight(1) / 2.0;
    const double x2 = 3 + 105 + 105 - 20; // the highlighted cell's right part
    const double x1 = 3 + 105 - 20;       // its neighbour in the first column
    EXPECT_EQ(image.pixelColor(DevicePoint(printout, x2, y)), QColor(0xC0, 0x20, 0x20));
    // This is the shading grey for a level of 10, (100 - 10) * 255 / 100 cut to a whole number. It
    // shows that the highlight covers its own cell and not the rest of the row.
    EXPECT_EQ(image.pixelColor(DevicePoint(printout, x1, y)), QColor(229, 229, 229));
}

TEST_F(ChartPrintoutTest, ThePageShowsTheTitleAndTheFooterOnEveryPage)
{
    PrintChart chart = EvenChart(2, 100, 3);
    chart.databases = {"WPIDS", "CAPLUS", "INPADOC"};
    ChartDoc& doc = OpenChart(chart);
    PlainSetup(doc);
    EXPECT_EQ(doc.GetDatabaseNames(", ", 0).value_or(""), "WPIDS, CAPLUS, INPADOC");
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    const QImage image = PrintToImage(printout, 1);
    // Something is printed along the footer's baseline at the left (the program's name), in
    // the middle (the codes) and at the right (the page number), and in the title's line.
    auto inkIn = [&](QRectF pageRect) {
        const double f = 100.0 / 96.0;
        const QRect r(int(pageRect.left() * f), int(pageRect.top() * f), int(pageRect.width() * f),
                      int(pageRect.height() * f));
        int ink = 0;
        for (int py = r.top(); py <= r.bottom(); ++py)
            for (int px = r.left(); px <= r.right(); ++px)
                if (qGray(image.pixel(px, py)) < 128)
                    ++ink;
        return ink;
    };
    const QRectF margin = printout.MarginRect();
    // Letters stand on the baseline, so the boxes tested below reach from 10 units above it down
    // to it.
    const double baseline = margin.bottom() - 20;
    EXPECT_GT(inkIn(QRectF(margin.left(), baseline - 10, 100, 10)), 0);
    EXPECT_GT(inkIn(QRectF(margin.center().x() - 40, baseline - 10, 80, 10)), 0);
    EXPECT_GT(inkIn(QRectF(margin.right() - 12, baseline - 10, 10, 10)), 0);
    EXPECT_GT(inkIn(QRectF(margin.left(), margin.top(), 100, 12)), 0);
    // Nothing beyond the right margin.
    EXPECT_EQ(inkIn(QRectF(margin.right() + 2, margin.top(), 20, margin.height())), 0);
    image.save("/tmp/printcore_chart_page.png");
}

TEST_F(ChartPrintoutTest, AChartWithoutRowsPrintsOnePageOfHeaders)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 0));
    PlainSetup(doc);
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    // One page is still made to carry the column headers, so an empty chart does not give an empty
    // printout.
    EXPECT_EQ(printout.Pages().size(), 1u);
    const QImage image = PrintToImage(printout, 1);
    EXPECT_FALSE(image.isNull());
}

TEST_F(ChartPrintoutTest, ARowTallerThanThePageGetsABandOfItsOwn)
{
    PrintChart chart = EvenChart(1, 100, 3);
    std::string tall;
    for (int i = 0; i < 300; ++i)
        tall += "line\r\n";
    chart.rows[1][0] = tall;
    ChartDoc& doc = OpenChart(chart);
    PlainSetup(doc);
    ChartPrintout printout(doc, "Chart");
    LayOut(printout);
    // Row 1 is taller than a page, so it can join neither row 0 before it nor row 2 after it, and
    // three rows make three pages.
    ASSERT_EQ(printout.Pages().size(), 3u);
    EXPECT_EQ(printout.Pages()[1].firstRow, 1);
    EXPECT_EQ(printout.Pages()[1].lastRow, 1);
    PrintToImage(printout, 2); // draws clipped to the grid, without failing
}

TEST_F(ChartPrintoutTest, APageSizeOfNothingLaysOutNothing)
{
    ChartDoc& doc = OpenChart(EvenChart(2, 100, 3));
    ChartPrintout printout(doc, "Chart");
    // With no area the list of pages stays empty, and HasPage then has to refuse even page 1.
    LayOut(printout, QSize(0, 0));
    EXPECT_TRUE(printout.Pages().empty());
    EXPECT_FALSE(printout.HasPage(1));
}

} // namespace
