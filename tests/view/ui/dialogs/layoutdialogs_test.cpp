/*
 * Drives the layout dialogs through their named controls: column and row properties, title, row
 * number, and the lists of rows and columns to display. A test fills a record or opens a small
 * chart, edits controls, clicks a button and reads the data back. Edits stay in the dialog until
 * OK or Apply, which is why several tests also look at the data after Cancel or before Apply. The
 * list tests use a fixture that supplies the chart, the recorded messages and the preferences
 * file.
 */
#include "view/ui/dialogs/collistview.h"
#include "view/ui/dialogs/columnpropertydialog.h"
#include "view/ui/dialogs/gotorowdialog.h"
#include "view/ui/dialogs/rowchecklistbox.h"
#include "view/ui/dialogs/rowlistview.h"
#include "view/ui/dialogs/rowpropertydialog.h"
#include "view/ui/dialogs/titledlg.h"

#include "platform/profile.h"
#include "view/layout/collistmodel.h"
#include "view/layout/columnpropertydata.h"
#include "view/layout/rowlistmodel.h"
#include "view/layout/rowpropertydata.h"
#include "view/layouttesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Object names tie these tests to the dialogs. A missing control is reported by its name before
// the caller uses the pointer.
template <class T> T* Control(QWidget& dialog, const char* name)
{
    T* control = dialog.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Qt's click() does nothing on a disabled button, so earlier steps must have left the button
// enabled.
void Click(QWidget& dialog, const char* button)
{
    Control<QPushButton>(dialog, button)->click();
}

// Saves a picture of the dialog as it is shown, for a look at its layout.
void Screenshot(QWidget& dialog, const char* name)
{
    // The dialog stays visible after the picture is taken. The file name is fixed, so each run
    // replaces the last picture.
    dialog.show();
    dialog.adjustSize();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("layoutops_" + std::string(name) + ".png");
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(path.string())));
}

// --- Column Properties

ColumnPropertyData SampleColumnData()
{
    // The column is local to this function, so the tests work on the record alone and compare
    // against these values.
    Column column;
    column.SetTitle("Patent Assignee");
    column.SetWidth(120);
    column.SetSortType(5);
    column.SetLinkFullText(false);
    return ColumnPropertyData::FromColumn(column);
}

TEST(ColumnPropertyDialog, ShowsTheColumnAndTheSortTypesInTheirOrder)
{
    ColumnPropertyData data = SampleColumnData();
    ColumnPropertyDialog dialog(nullptr, data);
    EXPECT_EQ(dialog.windowTitle(), "Column Properties");
    EXPECT_EQ(Control<QLineEdit>(dialog, "titleEdit")->text(), "Patent Assignee");
    EXPECT_EQ(Control<QLineEdit>(dialog, "widthEdit")->text(), "120");
    EXPECT_EQ(Control<QLineEdit>(dialog, "titleEdit")->maxLength(), 100);
    EXPECT_EQ(Control<QLineEdit>(dialog, "widthEdit")->maxLength(), 4);
    auto* combo = Control<QComboBox>(dialog, "sortTypeCombo");
    ASSERT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(0), "<Not sortable>");
    EXPECT_EQ(combo->itemText(9), "Patent number");
    // The stored sort type is the entry's data, not its position: entry 2 carries type 4, and the
    // column's type 5 shows as "Date".
    EXPECT_EQ(combo->itemData(2).toInt(), 4);
    EXPECT_EQ(combo->currentText(), "Date");
    EXPECT_FALSE(Control<QCheckBox>(dialog, "linkFullText")->isChecked());
    Screenshot(dialog, "columnproperties");
}

TEST(ColumnPropertyDialog, OkWithoutChangeGivesNoChange)
{
    ColumnPropertyData data = SampleColumnData();
    ColumnPropertyDialog dialog(nullptr, data);
    Click(dialog, "okButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK alone is no change; the dialog's values have to differ from the column's.
    EXPECT_FALSE(data.HasChanges());
}

TEST(ColumnPropertyDialog, OkGivesTheEnteredValues)
{
    ColumnPropertyData data = SampleColumnData();
    ColumnPropertyDialog dialog(nullptr, data);
    Control<QLineEdit>(dialog, "titleEdit")->setText("Assignee");
    Control<QLineEdit>(dialog, "widthEdit")->setText("0");
    Control<QComboBox>(dialog, "sortTypeCombo")->setCurrentIndex(7);
    Control<QCheckBox>(dialog, "linkFullText")->setChecked(true);
    Click(dialog, "okButton");
    EXPECT_EQ(data.title, "Assignee");
    // An entered width of 0 comes back as -1, not as 0.
    EXPECT_EQ(data.width, -1);
    // Entry 7 of the list carries sort type 2.
    EXPECT_EQ(data.sortType, 2);
    EXPECT_EQ(data.linkFullText, 1);
}

TEST(ColumnPropertyDialog, CancelLeavesTheRecord)
{
    ColumnPropertyData data = SampleColumnData();
    ColumnPropertyDialog dialog(nullptr, data);
    Control<QLineEdit>(dialog, "titleEdit")->setText("Other");
    Click(dialog, "cancelButton");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(data.title, "Patent Assignee");
    EXPECT_EQ(data.linkFullText, 0);
}

// --- Row Properties

TEST(RowPropertyDialog, ShowsTheRecordAndTakesAChangedUrl)
{
    RowPropertyData data;
    data.database = "User-added row";
    data.date = "---";
    data.accession = "---";
    data.status = "New";
    data.url = "http://example.org/old";
    RowPropertyDialog dialog(nullptr, data);
    EXPECT_EQ(dialog.windowTitle(), "Row Properties");
    EXPECT_EQ(Control<QLabel>(dialog, "databaseValue")->text(), "User-added row");
    EXPECT_EQ(Control<QLabel>(dialog, "dateValue")->text(), "---");
    EXPECT_EQ(Control<QLabel>(dialog, "accessionValue")->text(), "---");
    EXPECT_EQ(Control<QLabel>(dialog, "statusValue")->text(), "New");
    EXPECT_TRUE(Control<QLabel>(dialog, "urlLabel")->font().bold());
    Screenshot(dialog, "rowproperties");
    auto* url = Control<QPlainTextEdit>(dialog, "urlEdit");
    // QPlainTextEdit has no length limit of its own, so the dialog has to cut the text: 1200
    // characters go in and kMaxUrlLength remain.
    url->setPlainText(QString(1200, 'u'));
    EXPECT_EQ(url->toPlainText().size(), RowPropertyDialog::kMaxUrlLength);
    url->setPlainText("http://example.org/new");
    Click(dialog, "okButton");
    EXPECT_TRUE(data.urlChanged);
    EXPECT_EQ(data.url, "http://example.org/new");
}

TEST(RowPropertyDialog, OkWithTheSameUrlIsNoChange)
{
    RowPropertyData data;
    data.url = "http://example.org/same";
    RowPropertyDialog dialog(nullptr, data);
    Click(dialog, "okButton");
    // The flag depends on the text, not on the button: accepting the same URL leaves it false.
    EXPECT_FALSE(data.urlChanged);
}

// --- Set Title

TEST(TitleDlg, PromptFallsBackToCaptionThenToItsOwnText)
{
    struct Case {
        std::string caption;
        std::string prompt;
        const char* title;
        const char* shown;
    };
    // Window title and prompt fall back separately. With both empty the window is called "Set
    // Title", yet the prompt reads "Enter new value:", so the default title is never borrowed as a
    // prompt.
    const Case cases[] = {
        {"", "", "Set Title", "Enter new value:"},
        {"Accession", "", "Accession", "Accession"},
        {"Set Title", "Chart Title", "Set Title", "Chart Title"},
    };
    for (const Case& c : cases) {
        std::string text = "old";
        TitleDlg dialog(nullptr, text, 20, c.caption, c.prompt);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(Control<QLabel>(dialog, "promptLabel")->text(), c.shown);
        EXPECT_EQ(Control<QLineEdit>(dialog, "textEdit")->text(), "old");
    }
}

TEST(TitleDlg, ApplyReplacesTheTextWithinItsLengthAndCancelKeepsIt)
{
    std::string text = "Old title";
    {
        TitleDlg dialog(nullptr, text, 8, "Set Title", "Chart Title");
        Screenshot(dialog, "settitle");
        Control<QLineEdit>(dialog, "textEdit")->setText("A much longer title");
        // "Old title" has 9 characters, one more than the limit of 8, and Cancel must still leave
        // it whole.
        Click(dialog, "cancelButton");
    }
    EXPECT_EQ(text, "Old title");
    TitleDlg dialog(nullptr, text, 8, "Set Title", "Chart Title");
    // The field keeps the first 8 characters, blanks included, which gives "A much l".
    Control<QLineEdit>(dialog, "textEdit")->setText("A much longer title");
    Click(dialog, "applyButton");
    EXPECT_EQ(text, "A much l");
}

// --- Go To Row

TEST(GoToRowDialog, TakesAtMostFiveDigitsAndTextIsZero)
{
    int number = 12;
    // The variable supplies the starting text and receives the result on Apply.
    GoToRowDialog dialog(nullptr, &number);
    EXPECT_EQ(dialog.windowTitle(), "Go To Row");
    auto* edit = Control<QLineEdit>(dialog, "rowEdit");
    EXPECT_EQ(edit->text(), "12");
    Screenshot(dialog, "gotorow");
    // Only five of the seven digits stay.
    edit->setText("1234567");
    EXPECT_EQ(edit->text(), "12345");
    // Text that is no number must overwrite the old 12 with 0 on Apply.
    edit->setText("abc");
    Click(dialog, "applyButton");
    EXPECT_EQ(number, 0);
}

TEST(GoToRowDialog, WithoutNumberStartsEmpty)
{
    // A null pointer is allowed: the field starts empty, and Apply still accepts although there is
    // nowhere to write the 7.
    GoToRowDialog dialog(nullptr, nullptr);
    EXPECT_EQ(Control<QLineEdit>(dialog, "rowEdit")->text(), "");
    Control<QLineEdit>(dialog, "rowEdit")->setText("7");
    Click(dialog, "applyButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// --- Display Rows and Display Columns

class ListDialogsTest : public LayoutChartTest {
protected:
    static RowCheckListBox* List(QWidget& dialog) { return Control<RowCheckListBox>(dialog, "checkList"); }
    static QString Status(QWidget& dialog) { return Control<QLabel>(dialog, "statusText")->text(); }
};

TEST_F(ListDialogsTest, HelpWithoutAHelpFileSaysSoAndTheDialogsStay)
{
    std::string text = "old";
    int number = 1;
    TitleDlg title(nullptr, text, 20, "Set Title", "Chart Title");
    GoToRowDialog goTo(nullptr, &number);
    // The element type is spelled out because the two addresses have different types, from which a
    // braced list can't deduce a common one.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&title, &goTo}) {
        // Messages add up over both dialogs, so each round counts from where the last one ended.
        const std::size_t before = ui_->Messages().size();
        // -1 is neither Accepted nor Rejected, so finding it unchanged afterwards shows that Help
        // didn't close the dialog.
        dialog->setResult(-1);
        Click(*dialog, "helpButton");
        ASSERT_EQ(ui_->Messages().size(), before + 1) << dialog->windowTitle().toStdString();
        EXPECT_EQ(ui_->Messages().back().icon, MessageIcon::Information);
        EXPECT_EQ(dialog->result(), -1);
    }
    EXPECT_EQ(text, "old");
}

TEST_F(ListDialogsTest, DisplayRowsListsEveryRowWithItsNumber)
{
    OpenChart(5, 2);
    doc_->GetRows().GetRow(1)->SetVisible(false);
    RowListView dialog(nullptr, *doc_);
    EXPECT_EQ(dialog.windowTitle(), "Display Rows");
    RowCheckListBox* list = List(dialog);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), "row 0 col 0");
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // The number role counts rows from 0.
    EXPECT_EQ(list->item(2)->data(RowCheckListBox::kNumberRole).toInt(), 2);
    // Both counts are padded to four places. The hidden row is listed but not selected, hence 5
    // and 4.
    EXPECT_EQ(Status(dialog), "   5 rows,    4 selected");
    // The first row is current, so it can only move down.
    EXPECT_FALSE(Control<QPushButton>(dialog, "moveUpButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(dialog, "moveDownButton")->isEnabled());
    Screenshot(dialog, "displayrows");
}

TEST_F(ListDialogsTest, DisplayRowsRefusesApplyWithoutACheckedRow)
{
    OpenChart(3, 2);
    RowListView dialog(nullptr, *doc_);
    // All three rows start out checked, and in that state the button clears them.
    Click(dialog, "selectAllButton");
    EXPECT_EQ(Status(dialog), "   3 rows,    0 selected");
    // Without this the visibility check after Apply would fail whether or not the dialog had
    // refused to close.
    dialog.show();
    Click(dialog, "applyButton");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Display Rows");
    EXPECT_EQ(ui_->Messages()[0].text, "You must have at least 1 row selected!");
    EXPECT_EQ(ui_->Beeps(), (std::vector<MessageIcon>{MessageIcon::Exclamation}));
    EXPECT_EQ(RowTitles(*doc_), (std::vector<std::string>{"row 0 col 0", "row 1 col 0", "row 2 col 0"}));
}

TEST_F(ListDialogsTest, DisplayRowsMoveAndUncheckReachTheChartAtApply)
{
    OpenChart(3, 2);
    RowListView dialog(nullptr, *doc_);
    RowCheckListBox* list = List(dialog);
    // The move acts on the current row, and the selection follows it from 2 to 1, so a further
    // click would move the same row again.
    list->setCurrentRow(2);
    Click(dialog, "moveUpButton");
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), "row 2 col 0");
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Status(dialog), "   3 rows,    2 selected");
    // The list now differs from the chart in order and in visibility, but the chart keeps its rows
    // as they were until Apply.
    EXPECT_EQ(RowTitles(*doc_), (std::vector<std::string>{"row 0 col 0", "row 1 col 0", "row 2 col 0"}));
    Click(dialog, "applyButton");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // RowTitles puts hidden rows in brackets: row 0 was unchecked, and row 2 now stands before row
    // 1.
    EXPECT_EQ(RowTitles(*doc_), (std::vector<std::string>{"[row 0 col 0]", "row 2 col 0", "row 1 col 0"}));
}

TEST_F(ListDialogsTest, DisplayColumnsWithUserColumnShowsSourceAndWritesThePreference)
{
    OpenChart(2, 4);
    Column* user = doc_->GetColumns().GetColumn(3);
    // With this tag the column is listed with the source "User".
    user->SetTag("^01");
    user->SetTitle("My notes");
    // Column 2 gets no occurrences and is hidden below, which makes it the one column that
    // showEmpty can bring in.
    for (int i = 0; i < 4; ++i)
        doc_->GetColumns().GetColumn(i)->SetOccurrences(i == 2 ? 0 : 2);
    doc_->GetColumns().GetColumn(2)->SetVisible(false);
    ColListView dialog(nullptr, *doc_);
    EXPECT_EQ(dialog.windowTitle(), "Display Columns");
    RowCheckListBox* list = List(dialog);
    // Four columns give two entries: the list starts at "Title 1", so column 0 isn't offered, and
    // column 2 is left out while it is empty and hidden.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Title 1");
    EXPECT_EQ(list->item(1)->data(RowCheckListBox::kSourceRole).toString(), "User");
    EXPECT_TRUE(list->item(1)->data(RowCheckListBox::kUserLabelRole).toBool());
    EXPECT_TRUE(list->HasSourceColumn());
    auto* showEmpty = Control<QCheckBox>(dialog, "showEmpty");
    EXPECT_TRUE(showEmpty->isEnabled());
    showEmpty->click();
    // The empty column takes its place in chart order, so the user's column moves from entry 1 to
    // entry 2.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "Title 2  (empty)");
    EXPECT_FALSE(list->item(1)->data(RowCheckListBox::kBoldRole).toBool());
    Screenshot(dialog, "displaycolumns");
    Click(dialog, "applyButton");
    // The default of 0 is returned when the entry is missing, so 1 shows that Apply wrote it.
    EXPECT_EQ(GetPrivateProfileInt("Preferences", "ShowAllColumns", 0, ini_), 1);
}

TEST_F(ListDialogsTest, DisplayColumnsLeavesThePreferenceWhenNoColumnIsEmptyAndHidden)
{
    OpenChart(2, 3);
    for (int i = 0; i < 3; ++i)
        doc_->GetColumns().GetColumn(i)->SetOccurrences(1);
    ColListView dialog(nullptr, *doc_);
    auto* showEmpty = Control<QCheckBox>(dialog, "showEmpty");
    EXPECT_FALSE(showEmpty->isEnabled());
    // setChecked also works on a disabled box, where click() would do nothing. The box is
    // therefore on at Apply, and the preference must still stay unwritten.
    showEmpty->setChecked(true);
    Click(dialog, "applyButton");
    // Reading back the default of 7 shows that no value was stored for this entry.
    EXPECT_EQ(GetPrivateProfileInt("Preferences", "ShowAllColumns", 7, ini_), 7);
}

} // namespace
