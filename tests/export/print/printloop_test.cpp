/*
 * Runs the print loop with a RecordingTarget and a NotingPrintout and compares the passes, pages
 * and calls these two noted with what the job should give. The loop cases cover copies, an open
 * page range, a stop from the progress window, and a target that refuses a page or the whole
 * document. Refusals and the onPage hook are plain members, so a test sets them before it calls
 * RunPrintLoop. The last three tests call the page range, dialog info and orientation helpers
 * directly and use no fixture.
 */
#include "export/print/printloop.h"

#include "platform/headlessui.h"
#include "recordingtarget.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

class PrintLoop : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so ui_ has to stay declared
    // before scope_, which takes over the object that ui_ points to.
    PrintLoop() : ui_(new HeadlessUi), scope_(std::unique_ptr<UiServices>(ui_)) {}
    HeadlessUi& Ui() { return *ui_; }

private:
    HeadlessUi* ui_; // owned by the installed services
    ScopedUiServices scope_;
};

TEST_F(PrintLoop, ThreeCopiesPrintTheWholeDocumentInThreePasses)
{
    RecordingTarget target;
    // The four numbers are the lowest and highest page, then the printout's own selection from and
    // to, where 0, 0 means no selection.
    NotingPrintout printout(2, {1, 2, 0, 0});
    const PrintOutcome outcome = RunPrintLoop(target, printout, {1, 2}, 3, nullptr);
    EXPECT_EQ(outcome, PrintOutcome::Printed);
    ASSERT_EQ(target.passes.size(), 3u);
    for (const auto& pass : target.passes) {
        EXPECT_EQ(pass.docName, "Noted");
        EXPECT_EQ(pass.pages, 2);
        EXPECT_TRUE(pass.ended);
    }
    // Copies are whole passes, so three copies of two pages come out as 1, 2, 1, 2, 1, 2 and not
    // as 1, 1, 1, 2, 2, 2.
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(printout.calls,
              (std::vector<std::string> {"BeginPrinting", "BeginDocument 1-2", "EndDocument",
                                         "BeginDocument 1-2", "EndDocument", "BeginDocument 1-2",
                                         "EndDocument", "EndPrinting"}));
    // Finish belongs to the job and not to a pass, hence one call for three copies.
    EXPECT_EQ(target.finished, 1);
}

TEST_F(PrintLoop, WithoutAPageRangePagesRunUntilThePrintoutHasNoNextPage)
{
    RecordingTarget target;
    NotingPrintout printout(4); // no min page
    const PrintDialogInfo info = printout.GetDialogInfo();
    const PageRange range = PagesToPrint(PrintSetupData {}, info, false);
    EXPECT_EQ(range.from, 1);
    EXPECT_EQ(range.to, INT_MAX);
    // HasPage answers page <= 4, so the open range ends when page 5 is denied, not at INT_MAX.
    EXPECT_EQ(RunPrintLoop(target, printout, range, 1, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2, 3, 4}));
}

TEST_F(PrintLoop, ThePrintoutLaysOutBeforeTheDocumentAndDrawsWithThePassPainter)
{
    RecordingTarget target({400, 500}, 150);
    NotingPrintout printout(1, {1, 1, 0, 0});
    RunPrintLoop(target, printout, {1, 1}, 2, nullptr);
    ASSERT_EQ(printout.paramsSeen.size(), 3u); // once before printing, once per pass
    // The target makes its painter in StartDoc, so the first layout has to manage with page size
    // and resolution alone. The noted painters are destroyed by now: compare them with null, but
    // never draw with them.
    EXPECT_EQ(printout.paramsSeen[0].painter, nullptr);
    EXPECT_NE(printout.paramsSeen[1].painter, nullptr);
    EXPECT_EQ(printout.paramsSeen[0].pageSize, QSize(400, 500));
    EXPECT_EQ(printout.paramsSeen[2].dpiY, 150);
    // Without bands the band is the whole page.
    EXPECT_EQ(printout.bands.front(), QRect(0, 0, 400, 500));
}

TEST_F(PrintLoop, StopInTheProgressWindowEndsAtTheNextPage)
{
    RecordingTarget target;
    NotingPrintout printout(5, {1, 5, 0, 0});
    // The loop pumps once before each page: Stop pressed while page 2 prints.
    printout.onPage = [this](int page) {
        if (page == 2)
            Ui().PressStop();
    };
    EXPECT_EQ(RunPrintLoop(target, printout, {1, 5}, 2, nullptr), PrintOutcome::Aborted);
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2}));
    ASSERT_EQ(target.passes.size(), 1u); // the second copy is not started
    EXPECT_TRUE(target.passes[0].aborted);
    EXPECT_FALSE(target.passes[0].ended);
    const HeadlessProgressRecord& window = Ui().LastProgressWindow();
    EXPECT_EQ(window.caption, "Printing");
    EXPECT_EQ(window.messageLine, "Noted");
    // Page 3 was never announced, so the last counter line is still that of the page during which
    // Stop was pressed.
    EXPECT_EQ(window.counterLines.back(), "Page 2");
}

TEST_F(PrintLoop, AStopOnTheLastPageStillCountsAsAbort)
{
    RecordingTarget target;
    NotingPrintout printout(1, {1, 1, 0, 0});
    // With a single page there is no next page before which the stop could be noticed, so the loop
    // must look once more after the last one.
    printout.onPage = [this](int) { Ui().PressStop(); };
    EXPECT_EQ(RunPrintLoop(target, printout, {1, 1}, 1, nullptr), PrintOutcome::Aborted);
    EXPECT_TRUE(target.passes[0].aborted);
}

TEST_F(PrintLoop, ARefusedPageEndsTheLoopAsAFailure)
{
    RecordingTarget target;
    // The target counts pages over all passes: pages 1 and 2 are the first copy, so number 3 is
    // the first page of the second copy.
    target.refusePageAt = 3;
    NotingPrintout printout(2, {1, 2, 0, 0});
    EXPECT_EQ(RunPrintLoop(target, printout, {1, 2}, 3, nullptr), PrintOutcome::Failed);
    ASSERT_EQ(target.passes.size(), 2u);
    EXPECT_TRUE(target.passes[0].ended);
    EXPECT_TRUE(target.passes[1].aborted);
    // PrintPage is not called for the refused page, and the third copy is not started.
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2}));
}

TEST_F(PrintLoop, ARefusedDocumentPrintsNothing)
{
    RecordingTarget target;
    target.refuseDoc = true;
    NotingPrintout printout(2, {1, 2, 0, 0});
    EXPECT_EQ(RunPrintLoop(target, printout, {1, 2}, 1, nullptr), PrintOutcome::Failed);
    EXPECT_TRUE(printout.printed.empty());
    // StartDoc fails before it adds a pass, yet the target still gets its one Finish.
    EXPECT_EQ(target.finished, 1);
}

TEST_F(PrintLoop, ACopyCountBelowOnePrintsOnce)
{
    RecordingTarget target;
    NotingPrintout printout(1, {1, 1, 0, 0});
    RunPrintLoop(target, printout, {1, 1}, 0, nullptr);
    EXPECT_EQ(target.passes.size(), 1u);
}

TEST(PagesToPrint, ChoosesSelectionThenPageNumbersThenRangeThenAll)
{
    struct Case {
        unsigned long flags;
        PrintDialogInfo info;
        bool prompted;
        int from, to;
    };
    // Each case runs with a setup of pages 2 to 7, so a result of 2..7 can only come from the
    // setup's page numbers. A printout's selection such as 5..6 wins even when the user was not
    // prompted.
    const Case cases[] = {
        {PrintSetupData::kSelection, {1, 9, 3, 4}, true, 3, 4},
        {0, {1, 9, 5, 6}, false, 5, 6},                       // the printout's own selection
        {PrintSetupData::kPageNums, {1, 9, 0, 0}, true, 2, 7}, // the setup's from..to
        {PrintSetupData::kPageNums, {1, 9, 0, 0}, false, 1, 9}, // not prompted: min..max
        {0, {1, 9, 0, 0}, true, 1, 9},
        {0, {0, 0, 0, 0}, true, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        PrintSetupData setup;
        setup.flags = c.flags;
        setup.fromPage = 2;
        setup.toPage = 7;
        const PageRange range = PagesToPrint(setup, c.info, c.prompted);
        EXPECT_EQ(range.from, c.from) << c.flags << " " << c.prompted;
        EXPECT_EQ(range.to, c.to) << c.flags << " " << c.prompted;
    }
}

TEST(TakeDialogInfo, ClampsThePagesAndSetsTheFlags)
{
    PrintSetupData setup;
    setup.fromPage = 0;
    setup.toPage = 40;
    TakeDialogInfo(setup, {1, 12, 0, 0});
    EXPECT_EQ(setup.fromPage, 1);
    EXPECT_EQ(setup.toPage, 12);
    EXPECT_EQ(setup.maxPage, 12);
    EXPECT_TRUE(setup.Has(PrintSetupData::kNoSelection));
    EXPECT_FALSE(setup.Has(PrintSetupData::kNoPageNums));

    // The same setup is used again, so this call must also clear the kNoSelection flag that the
    // first one set. Without a page range, the page number choice is now the one ruled out.
    TakeDialogInfo(setup, {0, 0, 2, 3});
    EXPECT_FALSE(setup.Has(PrintSetupData::kNoSelection));
    EXPECT_TRUE(setup.Has(PrintSetupData::kNoPageNums));
}

TEST(SetDevModeOrientation, TouchesThePaperOnlyWhenOneIsGiven)
{
    struct Case {
        int paper;
        int expectedPaper;
        unsigned long fields;
    };
    const Case cases[] = {
        {-1, 5, PrintSetupData::kFieldOrientation},
        {65535, 5, PrintSetupData::kFieldOrientation}, // a stored -1
        {0, 0, PrintSetupData::kFieldOrientation | PrintSetupData::kFieldPaperSize},
        {9, 9, PrintSetupData::kFieldOrientation | PrintSetupData::kFieldPaperSize},
    };
    for (const Case& c : cases) {
        PrintSetupData setup;
        setup.paperSize = 5;
        // The setup starts with paper 5 marked as given. For -1 the paper number stays 5 but its
        // field bit goes, leaving only the orientation bit; paper 0 counts as given and replaces
        // the 5.
        setup.deviceFields = PrintSetupData::kFieldPaperSize;
        SetDevModeOrientation(setup, PrintSetupData::kLandscape, c.paper);
        EXPECT_EQ(setup.orientation, PrintSetupData::kLandscape);
        EXPECT_EQ(setup.paperSize, c.expectedPaper) << c.paper;
        EXPECT_EQ(setup.deviceFields, c.fields) << c.paper;
    }
}

} // namespace
