/*
 * Drives the records window through its commands, navigation bar, find dialog and section toolbar,
 * and compares what it shows with the chart beside it. SourceViewTest opens an answer set of six
 * rows at a chosen row; RecordFindTest and SectionToolbarTest derive from it and open charts
 * written by WriteDrugChart instead. Moves, print requests and closing reach the chart as document
 * notifications, which a NotificationSpy on the same ChartDoc records. Changes also travel the
 * other way, when a title changes or rows are hidden in the chart. Tests that close a window must
 * let its deferred deletion happen before they count windows.
 */
#include "app/recordview/sourceview.h"

#include "app/recordview/sectiontoolbar.h"
#include "app/richtext/richtextcontrol.h"
#include "chart/document/printrequest.h"
#include "recordviewfixture.h"
#include "view/ui/grid/navigationcontrolbar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "view/scriptedprintseam.h"

#include <gtest/gtest.h>

namespace {

// The notifications the chart's views get, as the chart view would see them.
class NotificationSpy : public ChartDocView {
public:
    // Attaching happens here, so a spy created after the records window does not see the
    // notifications of its opening. The document has to outlive the spy, whose destructor detaches
    // from it.
    explicit NotificationSpy(ChartDoc& document) : document_(document) { document_.AttachView(this); }
    ~NotificationSpy() override { document_.DetachView(this); }
    void DocumentNotify(int event, long value) override
    {
        events.emplace_back(event, value);
        if (event == kEventPrint && PrintRequestOf(value))
            printed.push_back(*PrintRequestOf(value));
    }
    int Count(int event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.first == event;
        return n;
    }
    // Pairs of event and value in order of arrival. A test clears the list when its own
    // preparations have raised events.
    std::vector<std::pair<int, long>> events;
    std::vector<PrintRequest> printed;

private:
    ChartDoc& document_;
};

// The six answers of the STN answer set, by their titles.
const char* const kTitles[] = {"Pyrazolylpyrimidines as p38 kinase inhibitors.",
                               "Low-dose aspirin and gastric bleeding: a cohort study.",
                               "Thin polymer films on silicon",
                               "Yield of winter wheat under reduced tillage.",
                               "Fatigue of welded steel joints.",
                               "Silica filled tyre treads."};

// Keeps the chart next to the records window, so that a test can move or change one and look at
// the other.
class SourceViewTest : public RecordViewTest {
protected:
    // The answer set's chart with its records window open at displayed row.
    SourceView* OpenAnswerSet(int row = 0)
    {
        chart_ = ImportAnswerSet();
        if (!chart_)
            return nullptr;
        return OpenRecords(*chart_, row);
    }
    // The current row of the chart's grid, to be compared with CurrentIndex of the records window.
    int ChartRow() const { return chart_->Palette().layout().CurrentRow(); }
    bool Shows(const SourceView& view, const char* text) const { return ShownText(view).contains(text); }

    // Null until a chart is opened, and not owned: it must not be used after its window has
    // closed.
    ChartViewWindow* chart_ = nullptr;
};

TEST_F(SourceViewTest, OpensAtTheChartsCurrentRowWithItsRecord)
{
    SourceView* view = OpenAnswerSet(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->EntryCount(), 6);
    EXPECT_EQ(view->CurrentIndex(), 2);
    EXPECT_EQ(view->ShownRow(), chart_->Document().GetRows().GetRow(2));
    EXPECT_EQ(view->Navigation().GetSelection(), 2);
    EXPECT_TRUE(Shows(*view, kTitles[2])) << ShownText(*view).toStdString();
    // Looking for a neighbour's title as well makes sure that one record is shown and not the
    // whole answer set.
    EXPECT_FALSE(Shows(*view, kTitles[1]));
    EXPECT_EQ(view->Chart(), chart_);
    // Opening moved nothing in the chart.
    EXPECT_EQ(ChartRow(), 2);
}

TEST_F(SourceViewTest, TheCaptionCutsALongChartTitleAndFollowsItsChanges)
{
    chart_ = ImportAnswerSet();
    ASSERT_NE(chart_, nullptr);
    chart_->Document().SetChartTitle("Bibliographic search, May 2004"); // 30 characters
    SourceView* view = OpenRecords(*chart_);
    ASSERT_NE(view, nullptr);
    // The cut keeps 25 characters: "Bibliographic search, May" is 13 + 1 + 7 + 1 + 3. The
    // remaining " 2004" gives way to the dots.
    EXPECT_EQ(view->parentWidget()->windowTitle().toStdString(), "Records: Bibliographic search, May...");
    chart_->Document().SetChartTitle("Wheat");
    // No events are processed after the change, so the caption has to be updated within
    // SetChartTitle.
    EXPECT_EQ(view->parentWidget()->windowTitle().toStdString(), "Records: Wheat");
}

TEST_F(SourceViewTest, PreviousOnTheFirstAndNextOnTheLastDoNothing)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    NotificationSpy spy(chart_->Document());
    EXPECT_FALSE(view->IsCommandEnabled(NavigationControlBar::kPreviousCommand));
    EXPECT_TRUE(view->IsCommandEnabled(NavigationControlBar::kNextCommand));
    // Previous is called directly, past the disabled command, so the method itself has to stop at
    // the first entry.
    view->Previous();
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_TRUE(spy.events.empty());

    view->SelectListItem(5);
    // Selecting an entry and showing it are two steps: SelectListItem makes the choice,
    // ShowListSelection acts on it.
    view->ShowListSelection();
    EXPECT_EQ(view->CurrentIndex(), 5);
    EXPECT_FALSE(view->IsCommandEnabled(NavigationControlBar::kNextCommand));
    EXPECT_TRUE(view->IsCommandEnabled(NavigationControlBar::kPreviousCommand));
    // The jump to entry 5 was itself reported, so the list is emptied before the check that Next
    // reports nothing.
    spy.events.clear();
    view->Next();
    EXPECT_EQ(view->CurrentIndex(), 5);
    EXPECT_TRUE(Shows(*view, kTitles[5]));
    EXPECT_TRUE(spy.events.empty());
}

// Every move of the records window is reported, and the chart's grid follows it.
TEST_F(SourceViewTest, TheChartFollowsTheRecordsWindowsMoves)
{
    SourceView* view = OpenAnswerSet(1);
    ASSERT_NE(view, nullptr);
    NotificationSpy spy(chart_->Document());
    view->RunCommand(NavigationControlBar::kNextCommand);
    EXPECT_EQ(view->CurrentIndex(), 2);
    EXPECT_TRUE(Shows(*view, kTitles[2]));
    EXPECT_EQ(ChartRow(), 2);
    view->RunCommand(NavigationControlBar::kPreviousCommand);
    view->RunCommand(NavigationControlBar::kPreviousCommand);
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_EQ(ChartRow(), 0);
    view->SelectListItem(4);
    view->RunCommand(SourceView::kListSelection);
    EXPECT_TRUE(Shows(*view, kTitles[4]));
    EXPECT_EQ(ChartRow(), 4);
    // The value is the row moved to. From row 1, Next gives 2, Previous twice gives 1 and 0, and
    // the list gives 4. Comparing the whole list also proves that the grid's following sends no
    // further events back.
    const std::vector<std::pair<int, long>> expected = {
        {kEventNextRow, 2}, {kEventPreviousRow, 1}, {kEventPreviousRow, 0}, {kEventGoToRow, 4}};
    EXPECT_EQ(spy.events, expected);
}

// Asking for records again (a row header's double click) moves the open window instead of
// opening a second one.
TEST_F(SourceViewTest, RecordsAgainMovesTheOpenWindowToTheCurrentRow)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    // Minimised on purpose: the Records command must restore the window as well as move it.
    view->parentWidget()->showMinimized();
    EXPECT_EQ(OpenRecords(*chart_, 3), view);
    EXPECT_FALSE(view->parentWidget()->isMinimized());
    // The equal pointer above is not enough, because RecordsWindow returns the first match; the
    // count rules out a second window.
    EXPECT_EQ(RecordsWindowCount(), 1);
    EXPECT_EQ(view->CurrentIndex(), 3);
    EXPECT_TRUE(Shows(*view, kTitles[3]));
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow(), view->parentWidget());
}

TEST_F(SourceViewTest, HidingTheShownRowShowsTheEntryThatTakesItsPlaceOrTheLast)
{
    SourceView* view = OpenAnswerSet(2);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsCommandEnabled(ChartCmd::HideRow));
    view->RunCommand(ChartCmd::HideRow);
    // GetRow counts hidden rows too, so index 2 still means the row just hidden, whereas the
    // entries of the records window leave it out.
    EXPECT_FALSE(chart_->Document().GetRows().GetRow(2)->IsVisible());
    EXPECT_EQ(view->EntryCount(), 5);
    EXPECT_EQ(view->CurrentIndex(), 2);
    // With row 2 gone the entries stand for rows 0, 1, 3, 4 and 5, so entry 2 is now row 3.
    EXPECT_TRUE(Shows(*view, kTitles[3]));
    // The last one hidden: the new last one shows.
    view->SelectListItem(4);
    view->ShowListSelection();
    view->RunCommand(ChartCmd::HideRow);
    // Entry 4 of the remaining five stood for row 5. After it is hidden, rows 0, 1, 3 and 4 are
    // left, and index 3, the new last one, shows row 4.
    EXPECT_FALSE(chart_->Document().GetRows().GetRow(5)->IsVisible());
    EXPECT_EQ(view->EntryCount(), 4);
    EXPECT_EQ(view->CurrentIndex(), 3);
    EXPECT_TRUE(Shows(*view, kTitles[4]));
    EXPECT_EQ(view->Navigation().GetSelection(), 3);
}

// Hiding the shown row in the chart while the chart's grid is elsewhere hides that row, the one
// the user sees in the records window.
TEST_F(SourceViewTest, HideRowHidesTheShownRowWhereverTheChartStands)
{
    SourceView* view = OpenAnswerSet(1);
    ASSERT_NE(view, nullptr);
    // Moving the grid directly leaves the records window at row 1, so the two now stand on
    // different rows.
    chart_->Palette().GoToCell(4, 0);
    view->RunCommand(ChartCmd::HideRow);
    EXPECT_FALSE(chart_->Document().GetRows().GetRow(1)->IsVisible());
    EXPECT_TRUE(chart_->Document().GetRows().GetRow(4)->IsVisible());
    EXPECT_TRUE(Shows(*view, kTitles[2]));
}

// Rows hidden and shown again in the chart: the records window keeps its record at its new
// place in the list.
TEST_F(SourceViewTest, RowsHiddenAndShownInTheChartKeepTheShownRecord)
{
    SourceView* view = OpenAnswerSet(3);
    ASSERT_NE(view, nullptr);
    // The row is remembered by pointer, because its index in the list changes while the row stays
    // the same.
    Row* shown = view->ShownRow();
    // Both bounds are included: rows 0 and 1 disappear, and the shown row 3 moves from entry 3 to
    // entry 1.
    ASSERT_TRUE(chart_->View()->HideRows(0, 1, nullptr, ChartView::kNewAction));
    EXPECT_EQ(view->EntryCount(), 4);
    EXPECT_EQ(view->ShownRow(), shown);
    EXPECT_EQ(view->CurrentIndex(), 1);
    EXPECT_EQ(view->Navigation().GetSelection(), 1);
    // Undo brings both rows back in front of the shown one, which returns to entry 3.
    chart_->View()->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(view->EntryCount(), 6);
    EXPECT_EQ(view->ShownRow(), shown);
    EXPECT_EQ(view->CurrentIndex(), 3);
    // Every row hidden: nothing is left to show.
    ASSERT_TRUE(chart_->View()->HideRows(0, 5, nullptr, ChartView::kNewAction));
    EXPECT_EQ(view->EntryCount(), 0);
    EXPECT_EQ(view->ShownRow(), nullptr);
    EXPECT_TRUE(ShownText(*view).isEmpty());
    // With no row shown there is nothing to print, so the command must be off.
    EXPECT_FALSE(view->IsCommandEnabled(ChartCmd::Print));
}

TEST_F(SourceViewTest, ARowWithoutRecordShowsTheNoRecordText)
{
    chart_ = ImportAnswerSet();
    ASSERT_NE(chart_, nullptr);
    // The new row comes after row 0 and takes index 1, which pushes the answer that was there to
    // index 2.
    ASSERT_TRUE(chart_->View()->AddRow(0, false, ChartView::kNewAction));
    SourceView* view = OpenRecords(*chart_, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ShownRow(), chart_->Document().GetRows().GetRow(1));
    EXPECT_TRUE(Shows(*view, "No Record")) << ShownText(*view).toStdString();
    EXPECT_TRUE(Shows(*view, "User-added row"));
    view->Next();
    // Row 2 now holds the second answer, so its title is still kTitles[1].
    EXPECT_TRUE(Shows(*view, kTitles[1]));
}

TEST_F(SourceViewTest, PrintAsksTheChartToPrintTheShownRecord)
{
    SourceView* view = OpenAnswerSet(4);
    ASSERT_NE(view, nullptr);
    NotificationSpy spy(chart_->Document());
    // The chart prints through a printer of the test's own; its user cancels the Print dialog.
    auto seam = std::make_unique<ScriptedPrintSeam>();
    // The plain pointer is kept because the seam itself moves to the chart below; it is used while
    // the chart still holds it.
    ScriptedPrintSeam* printer = seam.get();
    printer->dialog = [](PrintOptions&, int&) { return false; };
    chart_->SetPrintSeam(std::move(seam));
    // The general print command and the window's own one must lead to the same request.
    for (const int command : {ChartCmd::Print, SourceView::kPrintRecord}) {
        ASSERT_TRUE(view->IsCommandEnabled(command));
        view->RunCommand(command);
    }
    ASSERT_EQ(spy.printed.size(), 2u);
    for (const PrintRequest& request : spy.printed) {
        // The request names the row itself, so the chart need not work out which record is meant.
        EXPECT_EQ(request.row, chart_->Document().GetRows().GetRow(4));
        EXPECT_EQ(request.kind, PrintRequest::kRecord);
    }
    // The chart offered to print the shown record alone.
    EXPECT_EQ(printer->printDialogs, 2);
    EXPECT_FALSE(printer->shownOptions.chart);
    EXPECT_EQ(printer->shownOptions.recordMode, PrintOptions::kCurrentRecord);
    // The dialog callback returned false both times, so nothing may reach the printer.
    EXPECT_TRUE(printer->prints.empty());
}

TEST_F(SourceViewTest, CommandsOfTheRecordsWindow)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    // These stay off although a record is shown: the window does not offer them itself.
    for (const int command : {ChartCmd::Records, SourceView::kRecordsAgain, ChartCmd::PageSetup,
                              ChartCmd::PrintPreview})
        EXPECT_FALSE(view->IsCommandEnabled(command)) << command;
    for (const int command : {ChartCmd::Copy, ChartCmd::Find, ChartCmd::Export, ChartCmd::PrintSetup,
                              SourceView::kShowChart, SourceView::kClose})
        EXPECT_TRUE(view->IsCommandEnabled(command)) << command;
    // Find Next waits for a text to find; the answer set has no pictures.
    EXPECT_FALSE(view->IsCommandEnabled(ChartCmd::FindNext));
    EXPECT_FALSE(view->IsCommandEnabled(ChartCmd::PublisherImages));
    // The frame routes the commands to the records window while it is active.
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
    EXPECT_TRUE(frame_->Dispatch(NavigationControlBar::kNextCommand));
    EXPECT_EQ(view->CurrentIndex(), 1);
    // The frame gives the active window's answer, and the records window has Records switched off.
    EXPECT_FALSE(frame_->IsCommandEnabled(ChartCmd::Records));
    // "Chart" brings the chart forward, restored when it was minimised.
    chart_->parentWidget()->showMinimized();
    // Showing the chart is a command of the records window, so that window must be active again
    // before the frame dispatches it.
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
    EXPECT_TRUE(frame_->Dispatch(SourceView::kShowChart));
    EXPECT_FALSE(chart_->parentWidget()->isMinimized());
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow(), chart_->parentWidget());
}

TEST_F(SourceViewTest, CopyPutsTheSelectedRecordTextOnTheClipboard)
{
    SourceView* view = OpenAnswerSet(3);
    ASSERT_NE(view, nullptr);
    view->FindData().findText = "winter wheat";
    // A successful search selects its match, which gives Copy something to take. The words come
    // from this answer's title, kTitles[3].
    view->FindInRecord(false);
    ASSERT_TRUE(view->Text().textCursor().hasSelection());
    // Emptied first, so that text left from earlier cannot make the check pass.
    QGuiApplication::clipboard()->clear();
    view->RunCommand(ChartCmd::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "winter wheat");
}

// Closing the records window tells the chart; the next Records command opens a new one.
TEST_F(SourceViewTest, ClosingTellsTheChartAndRecordsOpensANewWindow)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    NotificationSpy spy(chart_->Document());
    view->RunCommand(SourceView::kClose);
    QApplication::processEvents();
    // A widget released with deleteLater goes when its DeferredDelete event is delivered. Sending
    // those events explicitly makes sure the window is gone before it is counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(spy.Count(kEventRecordViewClosed), 1);
    EXPECT_EQ(RecordsWindowCount(), 0);
    SourceView* again = OpenRecords(*chart_, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CurrentIndex(), 2);
    EXPECT_EQ(RecordsWindowCount(), 1);
}

// The chart closing closes its records window, which touches the closed chart no more.
TEST_F(SourceViewTest, TheChartClosingClosesItsRecordsWindow)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    // QPointer becomes null when the widget is destroyed, whereas the plain pointer would be left
    // dangling.
    QPointer<SourceView> watched = view;
    // The answer has to be queued before the close, which asks whether to save and takes it from
    // there.
    ui_->AnswerNextMessage(MessageAnswer::No); // the new chart is not saved
    chart_->parentWidget()->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opener_->DocumentCount(), 0);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(RecordsWindowCount(), 0);
}

// --- Find

class RecordFindTest : public SourceViewTest {
protected:
    // The base SetUp comes first, since writing and opening the chart need the opener and the
    // frame.
    void SetUp() override
    {
        SourceViewTest::SetUp();
        // The word occurs four times, as "Asthma" and the start of "asthmatic" in IN, then as
        // "ASTHMA" and "asthma" in RV. Neither field is a column of the chart, so the matches can
        // come only from the record's text.
        const std::string path = WriteDrugChart(
            {{{{"TI", "Zelvorin"}, {"PH", "Phase II"}, {"IN", "Asthma; asthmatic bronchitis"},
               {"RV", "Zelvorin in ASTHMA: a review of asthma trials"}}}});
        chart_ = OpenChartFile(path);
        ASSERT_NE(chart_, nullptr);
        view_ = OpenRecords(*chart_);
        ASSERT_NE(view_, nullptr);
    }
    std::string Selected() const { return view_->Text().textCursor().selectedText().toStdString(); }
    int SelectionStart() const { return view_->Text().textCursor().selectionStart(); }
    // An empty string stands for no message at all, so a comparison fails cleanly instead of
    // reading an empty list.
    std::string LastMessage() const { return ui_->Messages().empty() ? "" : ui_->Messages().back().text; }

    SourceView* view_ = nullptr;
};

TEST_F(RecordFindTest, FindNextWalksTheMatchesAndStartsAgainAfterTheEnd)
{
    view_->FindData().findText = "asthma";
    view_->FindInRecord(false);
    // Kept to recognise the first match again, because its text alone would not prove that the
    // search went back to the top.
    const int first = SelectionStart();
    EXPECT_EQ(Selected(), "Asthma");
    EXPECT_TRUE(view_->IsCommandEnabled(ChartCmd::FindNext));
    std::vector<std::string> found = {Selected()};
    for (int i = 0; i < 3; ++i) {
        view_->RunCommand(ChartCmd::FindNext);
        found.push_back(Selected());
    }
    // The second match is the start of "asthmatic", which counts because neither whole words nor
    // case are asked for.
    EXPECT_EQ(found, (std::vector<std::string>{"Asthma", "asthma", "ASTHMA", "asthma"}));
    EXPECT_TRUE(ui_->Messages().empty());
    // The four matches are used up, so this fifth search reports the end and does not wrap
    // silently.
    view_->RunCommand(ChartCmd::FindNext);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages().back().caption, "Find");
    EXPECT_EQ(ui_->Messages().back().text, "Reached end of record.");
    EXPECT_EQ(ui_->Messages().back().icon, MessageIcon::Exclamation);
    // After "Reached end of record." Find Next starts again at the top.
    view_->RunCommand(ChartCmd::FindNext);
    EXPECT_EQ(SelectionStart(), first);
    EXPECT_EQ(Selected(), "Asthma");
    // Still one message: starting again at the top is not announced.
    EXPECT_EQ(ui_->Messages().size(), 1u);
}

TEST_F(RecordFindTest, TheOptionsOfTheFindDialogHold)
{
    struct Case {
        int flags;
        const char* text;
        std::vector<std::string> matches;
    };
    // Whole words drop "asthmatic", leaving three of the four matches. Matching case for "asthma"
    // keeps "asthmatic" and the last word, leaving two. Both options together with "ASTHMA" leave
    // one.
    const Case cases[] = {
        {0, "asthma", {"Asthma", "asthma", "ASTHMA", "asthma"}},
        {FindReplaceData::kMatchCase, "asthma", {"asthma", "asthma"}},
        {FindReplaceData::kWholeWord, "asthma", {"Asthma", "ASTHMA", "asthma"}},
        {FindReplaceData::kWholeWord | FindReplaceData::kMatchCase, "ASTHMA", {"ASTHMA"}},
    };
    for (const Case& c : cases) {
        // Back to the top, so that the place where the previous case stopped does not influence
        // this one.
        view_->Text().moveCursor(QTextCursor::Start);
        view_->FindData().findText = c.text;
        view_->FindData().flags = c.flags;
        // Messages add up over the cases, so the end of a search shows as growth beyond this
        // count.
        const std::size_t messages = ui_->Messages().size();
        std::vector<std::string> found;
        view_->FindInRecord(false);
        // The limit of 10 ends the loop even if no message ever comes; a case has at most four
        // matches.
        while (ui_->Messages().size() == messages && found.size() < 10) {
            found.push_back(Selected());
            view_->FindInRecord(true);
        }
        EXPECT_EQ(found, c.matches) << c.flags;
        EXPECT_EQ(LastMessage(), "Reached end of record.");
    }
}

TEST_F(RecordFindTest, ATextNotInTheRecordIsReportedAsNotFound)
{
    view_->FindData().findText = "migraine";
    view_->FindInRecord(false);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    // Without a single match the message differs from the one that follows the last match.
    EXPECT_EQ(ui_->Messages().back().text, "Search string not found in record.");
    // Find Next after it starts at the top again: the same answer.
    view_->RunCommand(ChartCmd::FindNext);
    EXPECT_EQ(LastMessage(), "Search string not found in record.");
}

TEST_F(RecordFindTest, TheFindDialogSearchesTheRecord)
{
    view_->RunCommand(ChartCmd::Find);
    FindDialog* dialog = view_->OpenFindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog's controls are found by object name, so these names have to match those the
    // dialog sets.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("findEdit"));
    auto* findNext = dialog->findChild<QPushButton*>(QStringLiteral("findNextButton"));
    ASSERT_TRUE(edit && findNext);
    edit->setText(QStringLiteral("trials"));
    findNext->click();
    EXPECT_EQ(Selected(), "trials");
    // The click also stores the typed text in the find data, where Find Next and other records
    // windows pick it up.
    EXPECT_EQ(view_->FindData().findText, "trials");
    findNext->click();
    // "trials" occurs once, as the last word of RV, so the second click finds nothing more.
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages().back().text, "Reached end of record.");
    // Closing the dialog searches nothing.
    static_cast<QDialog*>(dialog)->reject();
    EXPECT_EQ(ui_->Messages().size(), 1u);
}

// --- The "ADRD" sections

const std::vector<DrugRecord> kDrugs = {
    {{{"TI", "Zelvorin"}, {"PH", "Phase II"}, {"IN", "Asthma"}, {"MA", "Leukotriene antagonist"},
      {"CO", "Rossi Pharma SpA"}, {"SC", "Inhibits bronchospasm in guinea pigs"},
      {"RV", "Reviewed in 2004"}, {"DH", "2001 first filing"}}},
    // No screening results, no review.
    {{{"TI", "Arvotinib"}, {"PH", "Preclinical"}, {"MA", "Kinase inhibitor"}, {"CO", "Nordpharm AG"},
      {"DH", "2003 licensed"}}},
    // No companies.
    {{{"TI", "Belzamab"}, {"PH", "Phase I"}, {"SC", "Binds IL-5"}}},
};

// Opens the three drugs of kDrugs, which differ in their fields and so in the sections their
// records have. Command ids 201 to 207 stand for the toolbar's buttons.
class SectionToolbarTest : public SourceViewTest {
protected:
    void SetUp() override
    {
        SourceViewTest::SetUp();
        chart_ = OpenChartFile(WriteDrugChart(kDrugs));
        ASSERT_NE(chart_, nullptr);
        view_ = OpenRecords(*chart_);
        ASSERT_NE(view_, nullptr);
        // The tests use Sections() without a check, so both conditions are asserted here, before a
        // test body can run.
        ASSERT_TRUE(view_->IsAdrd());
        ASSERT_NE(view_->Sections(), nullptr);
    }
    // The text from the caret to the end of its line.
    std::string AtCaret() const
    {
        // A copy of the cursor: extending its selection leaves the caret and selection of the view
        // alone.
        QTextCursor cursor = view_->Text().textCursor();
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return cursor.selectedText().toStdString();
    }
    std::vector<int> Enabled() const
    {
        std::vector<int> on;
        // Goes through the ids in ascending order, so the expected lists must be ascending too.
        for (int command = 201; command <= 207; ++command)
            if (view_->Sections()->IsSectionEnabled(command))
                on.push_back(command);
        return on;
    }

    SourceView* view_ = nullptr;
};

TEST_F(SectionToolbarTest, TheButtonsOfTheRecordsSectionsAreEnabled)
{
    // The first drug has all eight fields used in kDrugs, so no button is off.
    EXPECT_EQ(Enabled(), (std::vector<int>{201, 202, 203, 204, 205, 206, 207}));
    EXPECT_EQ(view_->Sections()->Pressed(), 201);
    EXPECT_EQ(view_->Text().textCursor().position(), 0);
    view_->Next();
    // No "<scr>", no "<rvw>".
    EXPECT_EQ(Enabled(), (std::vector<int>{201, 202, 203, 205, 207}));
    // The window must give the same answer as the toolbar, since commands can arrive without a
    // click on a button.
    EXPECT_FALSE(view_->IsCommandEnabled(204));
    EXPECT_TRUE(view_->IsCommandEnabled(203));
    view_->Next();
    // The third drug has just TI, PH and SC, which leaves 203, 205, 206 and 207 without a section.
    EXPECT_EQ(Enabled(), (std::vector<int>{201, 202, 204}));
    // The markers themselves are never shown.
    EXPECT_FALSE(ShownText(*view_).contains("<scr>"));
}

TEST_F(SectionToolbarTest, ASectionButtonGoesToTheSection)
{
    view_->RunCommand(203);
    EXPECT_EQ(view_->Sections()->Pressed(), 203);
    // rfind with position 0 tests whether the line starts with the text, because a match further
    // along does not count.
    EXPECT_EQ(AtCaret().rfind("Originator", 0), 0u) << AtCaret();
    view_->RunCommand(205);
    EXPECT_EQ(AtCaret().rfind("Development History", 0), 0u) << AtCaret();
    view_->RunCommand(201);
    // Button 201 stands for the top of the record, which is position 0.
    EXPECT_EQ(view_->Text().textCursor().position(), 0);
    // Pressed once, a section is not kept: the next record opens at its top.
    view_->RunCommand(203);
    view_->Next();
    // A new record resets the pressed button to 201 unless a section has been kept.
    EXPECT_EQ(view_->Sections()->Pressed(), 201);
    EXPECT_EQ(view_->Text().textCursor().position(), 0);
}

// A section pressed twice in a row is where every further record opens, as long as the
// record has it.
TEST_F(SectionToolbarTest, ASectionPressedTwiceIsKeptForTheNextRecords)
{
    view_->RunCommand(203);
    // The second press in a row is what keeps the section; CurrentSection then reports it.
    view_->RunCommand(203);
    EXPECT_EQ(view_->CurrentSection(), 203);
    view_->Next();
    EXPECT_EQ(view_->Sections()->Pressed(), 203);
    // The second drug's own company shows that the place was looked up anew in this record and not
    // carried over as a position.
    EXPECT_EQ(AtCaret(), "Originator: Nordpharm AG") << AtCaret();
    // The third drug has no companies: its top shows, and button 201 is pressed.
    view_->Next();
    EXPECT_EQ(view_->Sections()->Pressed(), 201);
    EXPECT_EQ(view_->Text().textCursor().position(), 0);
    // The kept section survives a record that lacks it: the button shows 201, but 203 is still
    // remembered.
    EXPECT_EQ(view_->CurrentSection(), 203);
    view_->Previous();
    // The second drug has companies, so going back to it applies the kept section again.
    EXPECT_EQ(view_->Sections()->Pressed(), 203);
}

TEST_F(SourceViewTest, OtherChartsHaveNoSectionToolbar)
{
    SourceView* view = OpenAnswerSet(0);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsAdrd());
    EXPECT_EQ(view->Sections(), nullptr);
    // Without a toolbar the section commands must be refused, not passed on to a null pointer.
    EXPECT_FALSE(view->IsCommandEnabled(203));
}

// The records window beside its chart in the main frame: the navigation bar on top, the
// section toolbar below it, the record's text filling the rest (saved as a picture to look at).
TEST_F(SectionToolbarTest, TheWindowIsLaidOutBarsAboveTheText)
{
    frame_->MdiArea()->tileSubWindows();
    // Tiling changes the window's size, and the layout follows with the events, so these must run
    // before any geometry is read.
    QApplication::processEvents();
    view_->RunCommand(203);
    QApplication::processEvents();
    const QRect bar = view_->Navigation().geometry();
    const QRect sections = view_->Sections()->geometry();
    const QRect text = view_->Text().geometry();
    EXPECT_EQ(bar.top(), 0);
    EXPECT_EQ(bar.width(), view_->width());
    // QRect::bottom() is top + height - 1, so the next free line is bottom() + 1. The same rule
    // makes the last line of the window height() - 1.
    EXPECT_EQ(sections.top(), bar.bottom() + 1);
    EXPECT_EQ(text.top(), sections.bottom() + 1);
    EXPECT_EQ(text.bottom(), view_->height() - 1);
    EXPECT_EQ(text.width(), view_->width());
    EXPECT_GT(text.height(), 100);
    // The result of saving is not checked, so a picture that cannot be written does not fail the
    // test.
    frame_->grab().save("/tmp/recordview_frame.png");
    view_->grab().save("/tmp/recordview_window.png");
}

TEST_F(SourceViewTest, WithoutSectionsTheTextFollowsTheNavigationBar)
{
    SourceView* view = OpenAnswerSet(1);
    ASSERT_NE(view, nullptr);
    frame_->MdiArea()->tileSubWindows();
    QApplication::processEvents();
    // With no toolbar in between, the text begins on the line right after the navigation bar.
    EXPECT_EQ(view->Text().geometry().top(), view->Navigation().geometry().bottom() + 1);
    EXPECT_EQ(view->Text().geometry().bottom(), view->height() - 1);
    frame_->grab().save("/tmp/recordview_answerset.png");
}

} // namespace

// The records windows search with the main frame's find data: what was looked for in one is
// what Find Next looks for in the next.
TEST_F(RecordFindTest, RecordsWindowsShareTheFramesFindData)
{
    // The addresses are compared, not the contents: both must be one object, so that a change made
    // through the window is at once the frame's.
    EXPECT_EQ(&view_->FindData(), &frame_->FindData());
    view_->FindData().findText = "trials";
    view_->FindInRecord(false);
    EXPECT_EQ(Selected(), "trials");

    // The window closes; the next one opened finds the same text at once.
    view_->RunCommand(SourceView::kClose);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(RecordsWindowCount(), 0);
    view_ = OpenRecords(*chart_);
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(&view_->FindData(), &frame_->FindData());
    // Nothing has been searched in this new window yet; the command is on because the shared data
    // already holds a text.
    EXPECT_TRUE(view_->IsCommandEnabled(ChartCmd::FindNext));
    view_->RunCommand(ChartCmd::FindNext);
    EXPECT_EQ(Selected(), "trials");
}
