// The chart view's row, column and layout operations through the document: each edit, its
// undo and its redo, with the working copy read back where the stored chart matters.

#include "view/chartview/chartview.h"

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/xgrallixexception.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/layout/collistmodel.h"
#include "view/layout/columninternals.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/columnpropertychange.h"
#include "view/layout/columnpropertydata.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/ordersnapshot.h"
#include "view/layout/rowlistmodel.h"
#include "view/layout/rowpropertydata.h"

#include "fixedmeasurer.h"
#include "layouttesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;

// The user's side of the layout dialogs, played by the test.
class ScriptedLayoutDialogs : public LayoutDialogs {
public:
    // Each callback plays the user in one dialog: it may change the data it is given, and its
    // result stands for OK or Cancel. One that is left unset throws when called, so a test sets
    // those its command will reach.
    std::function<bool(ColumnPropertyData&)> columnProperties;
    std::function<bool(RowPropertyData&)> rowProperties;
    std::function<bool(std::string&)> text;
    std::function<bool(ChartDoc&)> displayRows;
    std::function<bool(ChartDoc&)> displayColumns;
    std::function<std::unique_ptr<ChartTemplate>()> chooseTemplate;
    // Counts the dialogs opened, which lets a test prove that a command was refused before it
    // asked the user anything.
    int shown = 0;

    // The comma operator counts first and then returns the callback's result, so a dialog is
    // counted even if its callback throws.
    bool EditColumnProperties(ColumnPropertyData& data) override { return ++shown, columnProperties(data); }
    bool EditRowProperties(RowPropertyData& data) override { return ++shown, rowProperties(data); }
    bool AskText(std::string& value, int, const std::string&, const std::string&) override
    {
        return ++shown, text(value);
    }
    std::function<bool(int&)> rowNumber;
    bool AskRowNumber(int& number) override { return ++shown, rowNumber(number); }
    bool DisplayRows(ChartDoc& chart) override { return ++shown, displayRows(chart); }
    bool DisplayColumns(ChartDoc& chart) override { return ++shown, displayColumns(chart); }
    std::unique_ptr<ChartTemplate> ChooseTemplate(const TemplateLibrary&,
                                                  const std::vector<const CTCdbase_entry*>&) override
    {
        return ++shown, chooseTemplate();
    }
};

// Adds a headless grid and a chart view to the layout chart and plays the dialogs through
// dialogs_. Tests change the chart through view_, then look at the model in doc_, the grid in
// host_ and the stored chart through ReadBack.
class LayoutOperationsTest : public LayoutChartTest {
protected:
    void Open(int rows = 4, int columns = 3)
    {
        OpenChart(rows, columns);
        // The view is built on the finished chart: occurrences are set first, then the host gets
        // the same row and column counts, and SetupWindow comes last.
        for (int c = 0; c < columns; ++c)
            doc_->GetColumns().GetColumn(c)->SetOccurrences(rows);
        host_ = std::make_unique<HeadlessChartViewHost>(measurer_, rows, columns);
        view_ = std::make_unique<ChartView>(*doc_, *host_);
        view_->SetupWindow();
    }
    void TearDown() override
    {
        // Taken down in reverse order of building: the view refers to the host and the chart, and
        // the chart belongs to the base class.
        view_.reset();
        host_.reset();
        LayoutChartTest::TearDown();
    }
    void Undo() { view_->PerformUndo(ChartView::kUndoing); }
    void Redo() { view_->PerformUndo(ChartView::kRedoing); }
    Column* ColumnAt(int i) { return doc_->GetColumns().GetColumn(i); }
    Row* RowAt(int i) { return doc_->GetRows().GetRow(i); }

    FixedMeasurer measurer_;
    std::unique_ptr<HeadlessChartViewHost> host_;
    std::unique_ptr<ChartView> view_;
    ScriptedLayoutDialogs dialogs_;
};

// --- Chart title

TEST_F(LayoutOperationsTest, ChartTitleIsChangedUndoneAndRedoneInTheWorkingCopy)
{
    Open();
    // Setting the present title is no change: the call returns false and leaves the undo list
    // empty.
    EXPECT_FALSE(view_->SetUserTitle(doc_->GetChartTitle(), ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
    ASSERT_TRUE(view_->SetUserTitle("Searches of May", ChartView::kNewAction));
    EXPECT_STREQ(ReadBack()->GetChartTitle(), "Searches of May");
    Undo();
    EXPECT_STREQ(ReadBack()->GetChartTitle(), "Untitled");
    Redo();
    EXPECT_STREQ(doc_->GetChartTitle(), "Searches of May");
}

TEST_F(LayoutOperationsTest, SetTitleCommandWithTheSameTitleRecordsNothing)
{
    Open();
    // Clears the flag so that the check below can tell whether an OK without a change marked the
    // chart as changed.
    doc_->SetDirty(false);
    dialogs_.text = [](std::string&) { return true; };
    view_->EditChartTitle(dialogs_);
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(doc_->IsDirty());
    // The comma expression stores the new title and then returns true, as a user would who types a
    // text and presses OK.
    dialogs_.text = [](std::string& value) { return value = "Other", true; };
    view_->EditChartTitle(dialogs_);
    EXPECT_STREQ(doc_->GetChartTitle(), "Other");
    EXPECT_TRUE(view_->CanUndo(false));
}

// --- Column internals and properties

TEST_F(LayoutOperationsTest, ChangingAUserColumnsTagNeverLowersTheCounter)
{
    Open();
    // With three columns, position 3 appends the new one. The counter is read after this, when it
    // has already moved on for the new tag.
    ASSERT_TRUE(view_->AddColumn(3, false, ChartView::kNewAction));
    const int counter = doc_->GetUserColumnCounter();
    const std::string userTag = ColumnAt(3)->GetTag();
    // Only tag and title are filled in; the fields left at their defaults mean "leave as it is".
    ColumnInternals family;
    family.tag = "/QIRN/PI";
    family.title = "Family";
    ASSERT_TRUE(view_->SetColumnInternals(3, family, ChartView::kNewAction));
    EXPECT_EQ(doc_->GetUserColumnCounter(), counter);
    auto stored = ReadBack();
    EXPECT_STREQ(stored->GetColumns().GetColumn(3)->GetTag(), "/QIRN/PI");
    EXPECT_STREQ(stored->GetColumns().GetColumn(3)->GetTitle(), "Family");
    EXPECT_EQ(stored->GetUserColumnCounter(), counter);
    Undo();
    EXPECT_EQ(ColumnAt(3)->GetTag(), userTag);
    EXPECT_STREQ(ColumnAt(3)->GetTitle(), "Untitled");
    // The counter stays the same through the change, its undo and its redo, because it belongs to
    // adding a column and not to the tag that a column carries at the moment.
    EXPECT_EQ(doc_->GetUserColumnCounter(), counter);
    Redo();
    EXPECT_STREQ(ColumnAt(3)->GetTag(), "/QIRN/PI");
    // A new user column still gets a tag never handed out before.
    ASSERT_TRUE(view_->AddColumn(4, false, ChartView::kNewAction));
    // The first user tag is no longer on a column here, so a search for a free tag would hand it
    // out again; the counter prevents that.
    EXPECT_NE(ColumnAt(4)->GetTag(), userTag);
    EXPECT_EQ(doc_->GetUserColumnCounter(), counter + 1);
}

TEST_F(LayoutOperationsTest, ColumnInternalsWithNothingToChangeRecordNothing)
{
    Open();
    EXPECT_FALSE(view_->SetColumnInternals(1, ColumnInternals{}, ChartView::kNewAction));
    ColumnInternals same;
    // A field that is set but equal to the present value counts as no change, just like one that
    // is not set.
    same.width = ColumnAt(1)->GetWidth();
    EXPECT_FALSE(view_->SetColumnInternals(1, same, ChartView::kNewAction));
    // Column 7 does not exist in a chart of three, so even a full set of new values is refused.
    EXPECT_FALSE(view_->SetColumnInternals(7, ColumnInternals{10, 1, 1, "x", "y"}, ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
}

TEST_F(LayoutOperationsTest, ColumnPropertiesOkWithoutChangeRecordsNoStep)
{
    Open();
    dialogs_.columnProperties = [](ColumnPropertyData& data) {
        // Hands back the old values as the dialog's input, the width as text, so the command has
        // to compare values and cannot take OK to mean a change.
        data.Confirm(data.oldTitle, std::to_string(data.oldWidth), data.oldSortType, data.oldLink);
        return true;
    };
    view_->EditColumnProperties(1, dialogs_);
    EXPECT_EQ(dialogs_.shown, 1);
    EXPECT_FALSE(view_->CanUndo(false));
}

TEST_F(LayoutOperationsTest, ColumnPropertiesAreWrittenUndoneAndRedone)
{
    Open();
    // Set on the column directly, outside undo, so that the undo below can show whether it
    // restores only the fields that were changed.
    ColumnAt(1)->SetLinkFullText(true);
    dialogs_.columnProperties = [](ColumnPropertyData& data) {
        // The title, width and sort type change from "Title 1", 101 and 1, while the link is
        // passed back as it was.
        data.Confirm("Assignee", "150", 2, data.oldLink);
        return true;
    };
    view_->EditColumnProperties(1, dialogs_);
    ASSERT_TRUE(view_->CanUndo(false));
    {
        auto stored = ReadBack();
        const Column* column = stored->GetColumns().GetColumn(1);
        EXPECT_STREQ(column->GetTitle(), "Assignee");
        EXPECT_EQ(column->GetWidth(), 150);
        EXPECT_EQ(column->GetSortType(), 2);
        EXPECT_TRUE(column->GetLinkFullText());
    }
    // The header in the grid has to follow the column; the stored chart alone would not show a
    // stale header.
    EXPECT_EQ(host_->Grid().Column(1).GetText(), "Assignee");
    Undo();
    EXPECT_STREQ(ColumnAt(1)->GetTitle(), "Title 1");
    EXPECT_EQ(ColumnAt(1)->GetWidth(), 101);
    EXPECT_EQ(ColumnAt(1)->GetSortType(), 1);
    // The link was not part of the change: its undo leaves it alone.
    EXPECT_TRUE(ColumnAt(1)->GetLinkFullText());
    EXPECT_STREQ(ReadBack()->GetColumns().GetColumn(1)->GetTitle(), "Title 1");
    Redo();
    EXPECT_STREQ(ColumnAt(1)->GetTitle(), "Assignee");
    EXPECT_EQ(ColumnAt(1)->GetWidth(), 150);
}

// --- Row publisher URL

TEST_F(LayoutOperationsTest, RowPropertiesChangeTheUrlOnlyWhenItChanged)
{
    Open();
    // Whatever Confirm returns, the comma makes the dialog end with OK, so the unchanged URL must
    // be noticed by the command.
    dialogs_.rowProperties = [](RowPropertyData& data) { return data.Confirm(data.url), true; };
    view_->EditRowProperties(2, dialogs_);
    EXPECT_FALSE(view_->CanUndo(false));
    dialogs_.rowProperties = [](RowPropertyData& data) { return data.Confirm("http://example.org/p"), true; };
    view_->EditRowProperties(2, dialogs_);
    EXPECT_STREQ(ReadBack()->GetRows().GetRow(2)->GetPublisherUrl(nullptr), "http://example.org/p");
    Undo();
    // The row had no URL of its own before, so undo has to bring back the empty one.
    EXPECT_EQ(RowAt(2)->GetStoredUrl(), "");
    Redo();
    EXPECT_STREQ(RowAt(2)->GetPublisherUrl(doc_.get()), "http://example.org/p");
    // Row 9 does not exist. The dialog is not opened for it, so the count stays at the two earlier
    // calls.
    view_->EditRowProperties(9, dialogs_);
    EXPECT_EQ(dialogs_.shown, 2);
}

// --- Adding rows

TEST_F(LayoutOperationsTest, AddedRowIsRemovedByUndoAndComesBackAtItsPlace)
{
    Open();
    // With false the new row goes in after the given one, so a row added at 1 stands at index 2.
    ASSERT_TRUE(view_->AddRow(1, false, ChartView::kNewAction));
    ASSERT_EQ(doc_->GetRows().Count(), 5);
    Row* added = RowAt(2);
    // An added row comes from no database, yet it gets a cell for each of the three columns.
    EXPECT_EQ(added->GetDatabaseIndex(), Row::kNoDatabase);
    EXPECT_EQ(added->GetCellCount(), 3);
    EXPECT_EQ(ReadBack()->GetRows().Count(), 5);
    Undo();
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "row 1 col 0", "row 2 col 0", "row 3 col 0"}));
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
    Redo();
    ASSERT_EQ(doc_->GetRows().Count(), 5);
    // The old rows 1 and 2 stand at indexes 1 and 3, which leaves index 2 for the row that came
    // back.
    EXPECT_EQ(RowTitles(*doc_)[1], "row 1 col 0");
    EXPECT_EQ(RowTitles(*doc_)[3], "row 2 col 0");
    EXPECT_EQ(RowAt(2)->GetDatabaseIndex(), Row::kNoDatabase);
    EXPECT_EQ(ReadBack()->GetRows().Count(), 5);
}

TEST_F(LayoutOperationsTest, RowAddedWithoutCurrentRowGoesToTheTop)
{
    Open();
    // Row -1 stands for no current row; going in after it means index 0.
    ASSERT_TRUE(view_->AddRow(-1, false, ChartView::kNewAction));
    EXPECT_EQ(RowAt(0)->GetDatabaseIndex(), Row::kNoDatabase);
    EXPECT_EQ(RowTitles(*doc_)[1], "row 0 col 0");
    Undo();
    EXPECT_EQ(doc_->GetRows().Count(), 4);
    Redo();
    EXPECT_EQ(RowAt(0)->GetDatabaseIndex(), Row::kNoDatabase);
    // Row numbers below -1 or past the end are refused, whichever side of the row is asked for.
    EXPECT_FALSE(view_->AddRow(-2, false, ChartView::kNewAction));
    EXPECT_FALSE(view_->AddRow(9, true, ChartView::kNewAction));
}

TEST_F(LayoutOperationsTest, RedoOfAnOrderAfterAnAddedRowFindsThatVeryRow)
{
    Open();
    ASSERT_TRUE(view_->AddRow(3, false, ChartView::kNewAction));
    // Kept for comparing identity. The undo below takes the row off the chart, and the redo must
    // put back this very object, because the recorded order refers to it.
    Row* added = RowAt(4);
    dialogs_.displayRows = [](ChartDoc& chart) {
        RowListModel list(chart);
        // The added row moves from the last place to the top, so an order that lost track of it
        // could not give the expected chart.
        list.Move(4, 0);
        return list.Apply() == RowListModel::ApplyResult::Applied;
    };
    ASSERT_TRUE(view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction));
    ASSERT_EQ(RowAt(0), added);
    Undo(); // the order
    Undo(); // the added row
    EXPECT_EQ(doc_->GetRows().Count(), 4);
    Redo(); // the added row, the same object again
    Redo(); // the order, which names it
    EXPECT_EQ(RowAt(0), added);
    EXPECT_EQ(doc_->GetRows().Count(), 5);
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
}

// --- Hiding rows

TEST_F(LayoutOperationsTest, HidingTheLastShownRowMakesTheRowBeforeItCurrent)
{
    Open();
    // The current cell stands on the row about to be hidden. Displayed rows 0 to 2 remain, so the
    // current row has to drop from 3 to 2 to stay inside the grid.
    host_->Grid().SetCurrentCell(3, 1);
    ASSERT_TRUE(view_->HideRow(3, true, ChartView::kNewAction));
    EXPECT_EQ(host_->Grid().VisibleRowCount(), 3);
    EXPECT_EQ(host_->Grid().CurrentRow(), 2);
    EXPECT_FALSE(ReadBack()->GetRows().GetRow(3)->IsVisible());
    Undo();
    EXPECT_TRUE(RowAt(3)->IsVisible());
    EXPECT_EQ(host_->Grid().VisibleRowCount(), 4);
    EXPECT_TRUE(ReadBack()->GetRows().GetRow(3)->IsVisible());
    Redo();
    EXPECT_FALSE(RowAt(3)->IsVisible());
}

TEST_F(LayoutOperationsTest, HidingEveryRowLeavesNoCurrentRowBehind)
{
    Open(1, 2);
    ASSERT_TRUE(view_->HideRow(0, true, ChartView::kNewAction));
    EXPECT_EQ(host_->Grid().VisibleRowCount(), 0);
    // With no displayed row left, the current row must be -1; keeping 0 would point at a row that
    // the grid no longer shows.
    EXPECT_EQ(host_->Grid().CurrentRow(), -1);
    Undo();
    EXPECT_EQ(host_->Grid().VisibleRowCount(), 1);
}

TEST_F(LayoutOperationsTest, HidingSeveralSelectedRowsAsksFirst)
{
    Open();
    // A hit on a row header has no column, hence the -1. The selection then covers rows 1 and 2,
    // and more than one row makes the command ask.
    host_->Grid().StartSelection(GridHit{HitKind::kRowHeader, 1, -1});
    host_->Grid().ExtendSelection(2, -1);
    // The answer has to be queued before the command runs, since the message is answered while the
    // command is waiting for it.
    ui_->AnswerNextMessage(MessageAnswer::No);
    view_->HideSelectedRows();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Confirm");
    EXPECT_EQ(ui_->Messages()[0].text, "Hide selected rows?");
    EXPECT_EQ(RowTitles(*doc_)[1], "row 1 col 0");
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    view_->HideSelectedRows();
    // Brackets mark hidden rows in these lists, so one comparison checks order and visibility
    // together.
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "[row 1 col 0]", "[row 2 col 0]", "row 3 col 0"}));
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
    // Both rows return with a single undo, so hiding a selection is one step and not one per row.
    Undo();
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "row 1 col 0", "row 2 col 0", "row 3 col 0"}));
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
    Redo();
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "[row 1 col 0]", "[row 2 col 0]", "row 3 col 0"}));
}

TEST_F(LayoutOperationsTest, HidingOneSelectedRowDoesNotAsk)
{
    Open();
    host_->Grid().StartSelection(GridHit{HitKind::kRowHeader, 2, -1});
    view_->HideSelectedRows();
    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_FALSE(RowAt(2)->IsVisible());
}

TEST_F(LayoutOperationsTest, HideRowWithoutASelectionHidesTheCurrentCellsRow)
{
    Open();
    // Without a selection the command falls back on the row of the current cell, and hiding a
    // single row raises no question.
    host_->GoToGridCell(1, 0);
    ASSERT_EQ(host_->Grid().GetSelectionType(), SelectionType::kNone);
    view_->HideSelectedRows();
    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "[row 1 col 0]", "row 2 col 0", "row 3 col 0"}));
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
}

// --- Row options

TEST_F(LayoutOperationsTest, DisplayRowsApplyWithoutChangeRecordsNoStep)
{
    Open();
    // Applying an untouched list does not report Applied, so the callback returns false, the same
    // as the Cancel tried next.
    dialogs_.displayRows = [](ChartDoc& chart) { return RowListModel(chart).Apply() == RowListModel::ApplyResult::Applied; };
    EXPECT_FALSE(view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
    dialogs_.displayRows = [](ChartDoc&) { return false; };
    EXPECT_FALSE(view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction));
}

TEST_F(LayoutOperationsTest, RowOrderTableAndGroupStartsComeBackWithUndo)
{
    Open();
    RowAt(1)->SetGroupStart(true);
    // The stored table is copied before the change, because undo has to bring back its very
    // entries and not merely an equal display order.
    const std::vector<std::int32_t> table = doc_->GetChartFile()->Table(kRowTable)->Entries();
    dialogs_.displayRows = [](ChartDoc& chart) {
        RowListModel list(chart);
        // Moving the first row to position 3 gives rows 1, 2, 3, 0. Position 1 is counted after
        // the move, so it is row 2 that gets hidden.
        list.Move(0, 3);
        list.SetChecked(1, false);
        return list.Apply() == RowListModel::ApplyResult::Applied;
    };
    ASSERT_TRUE(view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction));
    const Strings after{"row 1 col 0", "[row 2 col 0]", "row 3 col 0", "row 0 col 0"};
    EXPECT_EQ(RowTitles(*doc_), after);
    EXPECT_EQ(RowTitles(*ReadBack()), after);
    Undo();
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "row 1 col 0", "row 2 col 0", "row 3 col 0"}));
    EXPECT_EQ(doc_->GetChartFile()->Table(kRowTable)->Entries(), table);
    // The new order drops the group starts, since groups depend on the order of the rows. Undo
    // must restore the mark on row 1, and redo must drop it again.
    EXPECT_TRUE(RowAt(1)->IsGroupStart());
    EXPECT_EQ(RowTitles(*ReadBack()), RowTitles(*doc_));
    Redo();
    EXPECT_EQ(RowTitles(*doc_), after);
    EXPECT_FALSE(RowAt(0)->IsGroupStart());
}

TEST_F(LayoutOperationsTest, FailureInTheRowDisplayIsReportedAndNothingIsRecorded)
{
    Open();
    // This code has its own message text; the 123 thrown further down has none and is reported by
    // its number.
    dialogs_.displayRows = [](ChartDoc&) -> bool { throw XGrallixException(37729); };
    EXPECT_FALSE(view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Chart View");
    EXPECT_EQ(ui_->Messages()[0].text,
              "Cannot allocate memory for the row display.\nPerhaps the Windows resources are low.");
    dialogs_.displayRows = [](ChartDoc&) -> bool { throw XGrallixException(123); };
    view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction);
    // The messages add up over both calls, so the second one stands at index 1.
    EXPECT_EQ(ui_->Messages()[1].text, "There was an unhandled problem (#123).\n\nThe rows will not be displayed.");
    EXPECT_FALSE(view_->CanUndo(false));
}

// --- Adding columns

TEST_F(LayoutOperationsTest, AddedColumnAndItsCellsGoWithUndoAndComeBackWithRedo)
{
    Open();
    const int counter = doc_->GetUserColumnCounter();
    // The capacity is noted because adding a fourth column may enlarge the column table, and undo
    // must leave the table at its former size.
    const int tableSize = doc_->GetChartFile()->Table(kColumnTable)->Capacity();
    ASSERT_TRUE(view_->AddColumn(3, false, ChartView::kNewAction));
    ASSERT_EQ(doc_->GetColumns().Count(), 4);
    const std::string tag = ColumnAt(3)->GetTag();
    // Tags of user columns begin with '^'.
    EXPECT_EQ(tag[0], '^');
    EXPECT_STREQ(ColumnAt(3)->GetTitle(), "Untitled");
    // The rows have to grow along with the column list, as a row needs a cell at each column
    // position.
    EXPECT_EQ(RowAt(0)->GetCellCount(), 4);
    EXPECT_EQ(doc_->GetUserColumnCounter(), counter + 1);
    EXPECT_EQ(host_->Grid().ModelColumnCount(), 4);
    {
        auto stored = ReadBack();
        ASSERT_EQ(stored->GetColumns().Count(), 4);
        EXPECT_STREQ(stored->GetColumns().GetColumn(3)->GetTag(), tag.c_str());
        EXPECT_EQ(stored->GetRows().GetRow(2)->GetCellCount(), 4);
    }
    Undo();
    EXPECT_EQ(doc_->GetColumns().Count(), 3);
    EXPECT_EQ(RowAt(0)->GetCellCount(), 3);
    EXPECT_EQ(doc_->GetChartFile()->Table(kColumnTable)->Capacity(), tableSize);
    // Undoing the adding gives the number back, so the redo can bring the column back under the
    // same tag.
    EXPECT_EQ(doc_->GetUserColumnCounter(), counter);
    EXPECT_EQ(host_->Grid().ModelColumnCount(), 3);
    {
        auto stored = ReadBack();
        // Both parts have to be gone from the working copy too; a column removed without its cells
        // would leave rows wider than the column list.
        EXPECT_EQ(stored->GetColumns().Count(), 3);
        EXPECT_EQ(stored->GetRows().GetRow(3)->GetCellCount(), 3);
    }
    Redo();
    ASSERT_EQ(doc_->GetColumns().Count(), 4);
    EXPECT_EQ(ColumnAt(3)->GetTag(), tag);
    EXPECT_EQ(ReadBack()->GetColumns().Count(), 4);
}

// --- Column options

TEST_F(LayoutOperationsTest, ColumnOrderAndVisibilityComeBackWithUndo)
{
    Open(3, 4);
    const std::vector<std::int32_t> table = doc_->GetChartFile()->Table(kColumnTable)->Entries();
    dialogs_.displayColumns = [](ChartDoc& chart) {
        ColListModel list(chart, false);
        // The list leaves out the first column, so position 2 is Title 3. Moving it to 0 gives
        // Title 3, Title 1, Title 2, and position 1 of that, Title 1, is then hidden.
        list.Move(2, 0);
        list.SetChecked(1, false);
        list.Apply();
        // The result is true whatever Apply returned, so the recording rests on the view's own
        // view of the change.
        return true;
    };
    ASSERT_TRUE(view_->SetColumnOptions(nullptr, &dialogs_, ChartView::kNewAction));
    const Strings after{"Title 0", "Title 3", "[Title 1]", "Title 2"};
    EXPECT_EQ(ColumnTitles(*doc_), after);
    EXPECT_EQ(ColumnTitles(*ReadBack()), after);
    Undo();
    EXPECT_EQ(ColumnTitles(*doc_), (Strings{"Title 0", "Title 1", "Title 2", "Title 3"}));
    EXPECT_EQ(doc_->GetChartFile()->Table(kColumnTable)->Entries(), table);
    EXPECT_EQ(ColumnTitles(*ReadBack()), ColumnTitles(*doc_));
    Redo();
    EXPECT_EQ(ColumnTitles(*doc_), after);
}

TEST_F(LayoutOperationsTest, ColumnOptionsThatDoNotFitChangeNothing)
{
    Open(2, 3);
    // One array has two entries for three columns, the other sends two columns to position 0.
    // Neither is a full order, and applying either would lose or double a column.
    const ColumnOptionArray shortArray({{0, true}, {1, true}});
    const ColumnOptionArray twice({{0, true}, {0, true}, {1, true}});
    EXPECT_FALSE(view_->SetColumnOptions(&shortArray, nullptr, ChartView::kNewAction));
    EXPECT_FALSE(view_->SetColumnOptions(&twice, nullptr, ChartView::kNewAction));
    // This array fits but equals the present layout, so it is turned down for want of a change.
    const ColumnOptionArray same = ColumnOptionArray::Current(doc_->GetColumns());
    EXPECT_FALSE(view_->SetColumnOptions(&same, nullptr, ChartView::kNewAction));
    EXPECT_EQ(ColumnTitles(*doc_), (Strings{"Title 0", "Title 1", "Title 2"}));
    EXPECT_FALSE(view_->CanUndo(false));
}

TEST_F(LayoutOperationsTest, HidingTheFirstColumnLeavesAShownFrozenColumnCount)
{
    Open(2, 3);
    // The positions stay as they are and only the first column is hidden. The frozen count must
    // not exceed the columns still shown, or the grid would freeze columns that it does not
    // display.
    const ColumnOptionArray hidden({{0, false}, {1, true}, {2, true}});
    ASSERT_TRUE(view_->SetColumnOptions(&hidden, nullptr, ChartView::kNewAction));
    EXPECT_GE(host_->Grid().FrozenColumns(), 0);
    EXPECT_LE(host_->Grid().FrozenColumns(), host_->Grid().VisibleColumnCount());
    Undo();
    EXPECT_TRUE(ColumnAt(0)->IsVisible());
}

// --- Templates

class TemplateOperationsTest : public LayoutOperationsTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the library needs the test folder.
        LayoutOperationsTest::SetUp();
        RegisterChartTemplateStreamable();
        library_ = std::make_unique<TemplateLibrary>(folder_.File("templates"));
    }
    // The chart's own layout with the given change.
    std::unique_ptr<ChartTemplate> Layout(const std::function<void(ChartTemplate&)>& change)
    {
        auto made = std::make_unique<ChartTemplate>();
        // Starting from the chart's present layout means the template differs only in what the
        // callback changes, so an empty callback gives a template without effect.
        doc_->MakeTemplate(*made, true);
        change(*made);
        return made;
    }
    std::unique_ptr<TemplateLibrary> library_;
};

TEST_F(TemplateOperationsTest, TemplateWithoutNewColumnsIsUndone)
{
    Open();
    dialogs_.chooseTemplate = [this] {
        return Layout([](ChartTemplate& t) {
            // One width and one visibility change, on different columns, have to be undone as one
            // step. The width goes from 101 to 333 and back.
            t.GetColumn(1)->width = 333;
            t.GetColumn(2)->visible = false;
        });
    };
    ASSERT_TRUE(view_->ApplyTemplate(nullptr, &dialogs_, library_.get(), ChartView::kNewAction));
    EXPECT_EQ(ColumnAt(1)->GetWidth(), 333);
    EXPECT_FALSE(ColumnAt(2)->IsVisible());
    EXPECT_EQ(ReadBack()->GetColumns().GetColumn(1)->GetWidth(), 333);
    Undo();
    EXPECT_EQ(ColumnAt(1)->GetWidth(), 101);
    EXPECT_TRUE(ColumnAt(2)->IsVisible());
    EXPECT_EQ(ReadBack()->GetColumns().GetColumn(1)->GetWidth(), 101);
    Redo();
    EXPECT_EQ(ColumnAt(1)->GetWidth(), 333);
}

TEST_F(TemplateOperationsTest, TemplateThatChangesNothingRecordsNoStep)
{
    Open();
    // The template equals the chart's own layout, so even a confirmed choice returns false and
    // records no step.
    dialogs_.chooseTemplate = [this] { return Layout([](ChartTemplate&) {}); };
    EXPECT_FALSE(view_->ApplyTemplate(nullptr, &dialogs_, library_.get(), ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
}

TEST_F(TemplateOperationsTest, TemplateAddingColumnsAsksAndThenEmptiesTheUndoLists)
{
    Open();
    // Puts a step on the undo list, so that the test can tell a list that was kept after No from
    // one that was emptied after Yes.
    ASSERT_TRUE(view_->SetUserTitle("Before", ChartView::kNewAction));
    auto withUserColumn = [this] {
        return Layout([](ChartTemplate& t) {
            TemplateColumn notes;
            // The chart has no column with this tag, so applying the template has to add one. Such
            // a change cannot be undone, which is why the user is asked first.
            notes.tag = "^07";
            notes.title = "Notes";
            notes.width = 90;
            t.AddColumn(notes);
        });
    };
    dialogs_.chooseTemplate = withUserColumn;
    ui_->AnswerNextMessage(MessageAnswer::No);
    EXPECT_FALSE(view_->ApplyTemplate(nullptr, &dialogs_, library_.get(), ChartView::kNewAction));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Can't Undo");
    EXPECT_EQ(doc_->GetColumns().Count(), 3);
    // Answering No must leave the earlier title step available, so the lists may be emptied only
    // after the user agrees.
    EXPECT_TRUE(view_->CanUndo(false));
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    ASSERT_TRUE(view_->ApplyTemplate(nullptr, &dialogs_, library_.get(), ChartView::kNewAction));
    EXPECT_EQ(doc_->GetColumns().Count(), 4);
    // The older steps were recorded for a chart of three columns and are dropped together with the
    // redo list.
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(view_->CanUndo(true));
    EXPECT_EQ(ReadBack()->GetColumns().Count(), 4);
}

TEST_F(TemplateOperationsTest, CancelledTemplateChangesNothing)
{
    Open();
    // A null template is how the dialog reports Cancel.
    dialogs_.chooseTemplate = [] { return nullptr; };
    EXPECT_FALSE(view_->ApplyTemplate(nullptr, &dialogs_, library_.get(), ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
}

} // namespace

namespace {

TEST_F(LayoutOperationsTest, GoToRowClampsToTheDisplayedRows)
{
    Open(5, 2);
    struct Case {
        int value;
        int row;
    };
    // The user counts from 1 and the grid from 0, so 3 goes to row 2. With five rows, 10 stops at
    // the last one, row 4, and both 0 and -4 stop at row 0.
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{10, 4}, Case{0, 0}, Case{-4, 0}}) {
        dialogs_.rowNumber = [&](int& number) { return number = c.value, true; };
        view_->GoToRow(dialogs_);
        EXPECT_EQ(host_->Grid().CurrentRow(), c.row) << c.value;
    }
}

} // namespace

namespace {

TEST_F(LayoutOperationsTest, AccessionNumberIsRewrittenInTheRecord)
{
    Open();
    dialogs_.text = [](std::string& value) { return value = "AN-NEW", true; };
    view_->SetAccessionNumber(2, dialogs_);
    // Read from the stored record, as the accession number belongs to the record and not to the
    // row. The neighbour's "AN-1" shows that just one record was rewritten.
    auto stored = ReadBack();
    EXPECT_STREQ(stored->GetRowRecord(*stored->GetRows().GetRow(2))->GetAccession(), "AN-NEW");
    EXPECT_STREQ(stored->GetRowRecord(*stored->GetRows().GetRow(1))->GetAccession(), "AN-1");
}

TEST_F(LayoutOperationsTest, AccessionNumberOfARowWithoutRecordIsRefused)
{
    Open();
    // The added row lands at index 1 and has no database record that could carry an accession
    // number.
    ASSERT_TRUE(view_->AddRow(0, false, ChartView::kNewAction));
    dialogs_.text = [](std::string&) { return true; };
    view_->SetAccessionNumber(1, dialogs_);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Set Accession Number");
    EXPECT_EQ(ui_->Messages()[0].text, "No record for this row");
    // The refusal comes before the text dialog, so the user is not asked for a number that could
    // not be stored.
    EXPECT_EQ(dialogs_.shown, 0);
}

} // namespace
