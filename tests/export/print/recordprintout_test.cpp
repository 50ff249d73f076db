#include "export/print/recordprintout.h"

#include "recordchartfixture.h"
#include "textpages.h"

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

class RecordPrintoutTest : public RecordChartTest {
protected:
    // The rows at the given list positions.
    std::vector<Row*> Rows(std::initializer_list<int> positions)
    {
        // RowAt reads the opened document, so Open must have run before. The pointers are borrowed
        // from that document and not owned here.
        std::vector<Row*> rows;
        for (const int p : positions)
            rows.push_back(RowAt(p));
        return rows;
    }
    // The page numbers (from 1) on which a record starts: its own page number, which the
    // footer draws last, is 1.
    static std::vector<int> RecordStarts(const std::vector<PrintedPage>& pages)
    {
        // A record of three pages followed by one of a single page has the footers Page 1, 2, 3,
        // 1, which gives the starts 1 and 4. The test looks at the end of the text, so Page 10 or
        // Page 11 is not taken for a start.
        std::vector<int> starts;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].All().endsWith("Page 1"))
                starts.push_back(static_cast<int>(i) + 1);
        return starts;
    }
};

// About three pages of abstract on a 8.5 x 11 inch page at 100 dots per inch.
constexpr int kThreePages = 1300;

TEST_F(RecordPrintoutTest, EachRecordStartsOnANewPageWithItsMergeTexts)
{
    AddRow({"Rotary pump", 30});
    AddRow({"Gear pump", 30});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    EXPECT_EQ(printout.Title(), "Records");
    const std::vector<PrintedPage> pages = PrintPages(printout);
    // The size is asserted, not just expected, because the lines below index into the pages.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].Has("Rotary pump"));
    // The 30 words are numbered from 0, so w0x29 is the last one and shows that the abstract was
    // not cut short.
    EXPECT_TRUE(pages[0].Has("w0x29"));
    EXPECT_FALSE(pages[0].Has("Gear pump"));
    EXPECT_TRUE(pages[1].Has("Gear pump"));
    EXPECT_TRUE(pages[1].Has("w1x0"));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].Has("Record " + QString::number(i + 1) + " of 2")) << pages[i].All().toStdString();
        EXPECT_TRUE(pages[i].Has("Printed by Vorlin Grallix"));
        // The page number starts again with each record, so the second sheet also says Page 1,
        // while the record line counts on.
        EXPECT_TRUE(pages[i].Has("Page 1"));
    }
}

TEST_F(RecordPrintoutTest, ALongRecordContinuesAndItsPagesCount)
{
    AddRow({"Rotary pump", kThreePages});
    AddRow({"Gear pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    const std::vector<PrintedPage> pages = PrintPages(printout);
    ASSERT_EQ(pages.size(), 4u) << "the long record should take three pages";
    EXPECT_EQ(RecordStarts(pages), (std::vector<int>{1, 4}));
    EXPECT_TRUE(pages[1].Has("Page 2"));
    EXPECT_TRUE(pages[2].Has("Page 3"));
    EXPECT_TRUE(pages[2].Has("Record 1 of 2"));
    // The text goes on where the page before stopped: the last word of the record is on its
    // last page, the first on its first.
    const QString last = "w0x" + QString::number(kThreePages - 1);
    // With 1300 words counted from 0, the last one is w0x1299.
    EXPECT_TRUE(pages[2].Has(last));
    EXPECT_FALSE(pages[0].Has(last));
    EXPECT_TRUE(pages[0].Has("w0x0"));
    EXPECT_FALSE(pages[1].Has("w0x0 "));
}

TEST_F(RecordPrintoutTest, DuplexStartsEveryRecordOnAnOddPage)
{
    // SetUp leaves the INI file empty, so the other tests print without duplex. The setting is
    // written before the printout is built.
    SetIni("[Preferences]\nDuplexRecords=1\n");
    AddRow({"Rotary pump", kThreePages});
    AddRow({"Gear pump", 10});
    AddRow({"Screw pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0, 1, 2}), 0);
    EXPECT_TRUE(printout.Duplex());
    const std::vector<PrintedPage> pages = PrintPages(printout);
    // The first record fills pages 1 to 3 and page 4 stays blank, the second takes page 5 with
    // page 6 blank, and the third takes page 7. No blank page follows the last record, so the
    // total is 7 and not 8.
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_TRUE(pages[3].Blank()); // page 4
    EXPECT_EQ(RecordStarts(pages), (std::vector<int>{1, 5, 7}));
    EXPECT_TRUE(pages[4].Has("Gear pump"));
    EXPECT_TRUE(pages[5].Blank());
    EXPECT_TRUE(pages[6].Has("Screw pump"));
}

TEST_F(RecordPrintoutTest, TheRecordLineUsesDisplayNumbersAndVisibleRows)
{
    AddRow({"Rotary pump", 10});
    AddRow({"Hidden pump", 10, true});
    AddRow({"User row", -1});
    AddRow({"Gear pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({3}), 0);
    const std::vector<PrintedPage> pages = PrintPages(printout);
    ASSERT_EQ(pages.size(), 1u);
    // The hidden row gets no number but the user-added row does, so the row at list position 3 is
    // number 3 of 3. Only one row is printed, which shows that the line counts the chart's rows
    // and not the printed ones.
    EXPECT_TRUE(pages[0].Has("Record 3 of 3")) << pages[0].All().toStdString();
}

TEST_F(RecordPrintoutTest, CopyrightComesFromTheRecordElseTheDatabaseElseTheDefault)
{
    AddRow({"Own", 5, false, 0, false, "(c) 2024 Own Publisher"});
    AddRow({"Database's", 5});
    ChartDoc& doc = Open();
    {
        RecordPrintout printout(doc, Rows({0, 1}), 0);
        const std::vector<PrintedPage> pages = PrintPages(printout);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(pages[0].Has("(c) 2024 Own Publisher"));
        EXPECT_TRUE(pages[1].Has("Copyright held by information publisher"));
    }
    // This changes the opened document. The sample chart was only the source of the file, and a
    // change there would no longer reach the printout.
    doc.GetDatabase(0)->SetCopyright("Copyright Patent Index Ltd");
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    const std::vector<PrintedPage> pages = PrintPages(printout);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].Has("(c) 2024 Own Publisher"));
    EXPECT_TRUE(pages[1].Has("Copyright Patent Index Ltd"));
}

TEST_F(RecordPrintoutTest, EveryCopyPrintsEveryRecord)
{
    AddRow({"Rotary pump", 10});
    AddRow({"Gear pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    const std::vector<PrintedPage> first = PrintPages(printout);
    // The second run uses the same printout, as a second copy does. It must begin again at the
    // first record although the run before ended behind the last.
    const std::vector<PrintedPage> second = PrintPages(printout);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].Has("Rotary pump"));
    EXPECT_TRUE(second[1].Has("Record 2 of 2"));
}

TEST_F(RecordPrintoutTest, TheLogoIsOnTheFirstPageOfEachRecordOnly)
{
    AddRow({"Rotary pump", kThreePages});
    AddRow({"Gear pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    int asked = 0;
    printout.SetLogoLookup([&asked](const DBInformation&) {
        ++asked;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        return logo;
    });
    const std::vector<PrintedPage> pages = PrintPages(printout);
    ASSERT_EQ(pages.size(), 4u);
    // Two calls for four pages: the logo is looked up once for each record, not once for each
    // page.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(pages[0].images.size(), 1u);
    EXPECT_TRUE(pages[1].images.empty());
    EXPECT_TRUE(pages[2].images.empty());
    EXPECT_EQ(pages[3].images.size(), 1u);
    // The program's own lookup has no logo for any database.
    RecordPrintout plain(doc, Rows({1}), 0);
    const std::vector<PrintedPage> plainPages = PrintPages(plain);
    ASSERT_EQ(plainPages.size(), 1u);
    EXPECT_TRUE(plainPages[0].images.empty());
}

TEST_F(RecordPrintoutTest, ALayoutTheDatabaseLacksPrintsInItsFirst)
{
    AddRow({"Rotary pump", 10});
    ChartDoc& doc = Open();
    // Layout 0 is "Full" and 1 is "Image only". The chart has no layout 9, so that one has to
    // print like 0.
    for (const int layout : {0, 1, 9}) {
        RecordPrintout printout(doc, Rows({0}), layout);
        const std::vector<PrintedPage> pages = PrintPages(printout);
        ASSERT_EQ(pages.size(), 1u);
        // The abstract has ten words, so w0x9 is its last and is missing only where the layout
        // leaves the abstract out.
        EXPECT_TRUE(pages[0].Has("Rotary pump"));
        // "Image only" shows the title alone; the others the abstract too.
        EXPECT_EQ(pages[0].Has("w0x9"), layout != 1) << layout;
    }
}

// A record that cannot be read prints as a row without record, not as the record before it.
TEST_F(RecordPrintoutTest, AnUnreadableRecordIsNotPrintedAsTheOneBefore)
{
    AddRow({"Rotary pump", 10});
    AddRow({"Gear pump", 10});
    ChartDoc& doc = Open();
    // Keys count from 1 and the chart has two records, so 77 names none. The row is printed second
    // so that a record left over from the first would show up as "Rotary pump".
    RowAt(1)->SetRecordKey(77); // beyond the chart's records
    RecordPrintout printout(doc, Rows({0, 1}), 0);
    const std::vector<PrintedPage> pages = PrintPages(printout);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[1].Has("Rotary pump"));
    EXPECT_TRUE(pages[1].Has("No Record"));
    EXPECT_TRUE(pages[1].Has("Record 2 of 2"));
}

// A page as a printer gets it: the copyright at the top, the record below, the footer at the
// bottom, each in its own band of the page.
TEST_F(RecordPrintoutTest, APageHasItsCopyrightRecordAndFooterBands)
{
    AddRow({"Rotary pump", 200, false, 0, false, "(c) 2024 Own Publisher"});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, Rows({0}), 0);
    const QSize size(850, 1100);
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and its pixels are read.
        QPainter painter(&page);
        // The parameters come first, because dividing the record into pages depends on page size
        // and resolution; HasPage is asked only after BeginDocument.
        printout.SetPrintParams({&painter, size, 100, 100});
        printout.BeginDocument(1, 1, 0);
        ASSERT_TRUE(printout.HasPage(1));
        printout.PrintPage(1, QRect(QPoint(0, 0), size), 0);
    }
    EXPECT_FALSE(printout.HasPage(2));
    page.save("/tmp/printcmds_recordpage.png");
    // Ink in the header, the body and the footer bands; none in the half-inch margins.
    auto inked = [&page](int top, int bottom) {
        // The rows run from top up to but not including bottom, and only pixels darker than mid
        // grey count, so faint edges of letters do not.
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // Half an inch at 100 dots per inch is 50 pixels, so the margins are rows 0 to 49 and those
    // from 1050 on. The bottom check starts at 1051, which leaves the footer one row of play.
    EXPECT_FALSE(inked(0, 50));
    EXPECT_TRUE(inked(50, 70));
    EXPECT_TRUE(inked(90, 300));
    EXPECT_TRUE(inked(1030, 1050));
    EXPECT_FALSE(inked(1051, 1100));
}

TEST_F(RecordPrintoutTest, NoRowsNoPages)
{
    AddRow({"Rotary pump", 10});
    ChartDoc& doc = Open();
    RecordPrintout printout(doc, {}, 0);
    // An empty choice must not even give a page with only a footer.
    EXPECT_TRUE(PrintPages(printout).empty());
}

} // namespace
