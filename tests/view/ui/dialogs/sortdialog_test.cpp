/*
 * Tests the sort dialog and the modal seam that runs it, using a real ColumnList and SortOrder.
 * The dialog edits pending keys held by the SortOrder, and the columns are checked for their new
 * ranks after Commit(). One list shows the keys by rank, the other the remaining sortable columns
 * by title, and columns move between the two. Tests reach the widgets by object name or call the
 * dialog's own methods in place of a drag or a key.
 */
#include "view/ui/dialogs/sortdialog.h"

#include "chart/columns/column.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SortDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        struct Spec {
            const char* title;
            int type;
            int rank;
        };
        // Rank 0 means the column is not a sort key, and type 0 keeps it out of both lists, as
        // with "Note". A negative type sorts descending, so "Number" is a descending key of type
        // 2. The tests address columns by their position in this table.
        const Spec specs[] = {{"Title", 1, 0}, {"Publication Date", SortType::kDate, 2}, {"Number", -2, 1},
                              {"Note", 0, 0}, {"Assignee", 1, 0}};
        for (std::size_t i = 0; i < std::size(specs); ++i) {
            ColumnSpec spec;
            spec.title = specs[i].title;
            spec.tag = "T" + std::to_string(i);
            spec.sortType = specs[i].type;
            spec.sortRank = specs[i].rank;
            auto column = std::make_unique<Column>(spec, static_cast<int>(i), 0);
            // Starts every column unmodified, so the cancel test can tell whether the dialog wrote
            // to one.
            column->SetModified(false);
            columns_.AddColumn(std::move(column));
        }
        order_ = std::make_unique<SortOrder>(columns_);
        dialog_ = std::make_unique<SortDialog>(nullptr, *order_);
    }

    QListWidget* List(const char* name) { return dialog_->findChild<QListWidget*>(name); }
    QPushButton* Button(const char* name) { return dialog_->findChild<QPushButton*>(name); }
    static QStringList Texts(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // The dialog refers to the order and the order to the columns, so they are declared in this
    // sequence and destroyed in reverse.
    ColumnList columns_;
    std::unique_ptr<SortOrder> order_;
    std::unique_ptr<SortDialog> dialog_;
};

TEST_F(SortDialogTest, OpensWithKeysInRankOrderAndTheRestByTitle)
{
    EXPECT_EQ(dialog_->windowTitle(), "Sort Rows");
    // "Number" has rank 1 and "Publication Date" rank 2, so the keys appear in the opposite order
    // to the columns.
    EXPECT_EQ(Texts(List("orderList")), (QStringList{"Number", "Publication Date"}));
    EXPECT_EQ(Texts(List("columnsList")), (QStringList{"Assignee", "Title"}));
    EXPECT_TRUE(Button("addButton")->isEnabled()); // the first column is selected
    EXPECT_FALSE(Button("removeButton")->isEnabled());
    EXPECT_FALSE(Button("directionButton")->isEnabled());
    EXPECT_EQ(Button("directionButton")->text(), "Ascen&ding");
    EXPECT_TRUE(Button("sortButton")->isDefault());
    dialog_->resize(dialog_->sizeHint());
    EXPECT_TRUE(dialog_->grab().save("/tmp/gx_sortdialog.png"));
}

TEST_F(SortDialogTest, DirectionButtonFollowsTheSelectedKey)
{
    QListWidget* order = List("orderList");
    order->setCurrentRow(0);
    EXPECT_TRUE(Button("directionButton")->isEnabled());
    // The label names the direction the key has now: "Number" starts with type -2, so it reads as
    // descending until it is toggled.
    EXPECT_EQ(Button("directionButton")->text(), "Descen&ding");
    EXPECT_TRUE(Button("removeButton")->isDefault());
    dialog_->ToggleSelectedDirection();
    EXPECT_EQ(Button("directionButton")->text(), "Ascen&ding");
    // The argument is the column's index, not the row in the list. Row 0 is "Number", which is
    // column 2, and toggling turns its -2 into 2.
    EXPECT_EQ(order_->PendingSortType(2), 2);
}

TEST_F(SortDialogTest, CancelKeepsTheColumnsAsTheyWere)
{
    // Row 1 is "Publication Date", column 1. Once it is removed, row 0 of the other list is still
    // "Assignee", column 4, so those two columns are the ones checked after the cancel.
    List("orderList")->setCurrentRow(1);
    dialog_->ToggleSelectedDirection();
    dialog_->RemoveSelected();
    List("columnsList")->setCurrentRow(0);
    dialog_->AddSelected();
    Button("cancelButton")->click();
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(columns_.GetColumn(1)->GetSortType(), SortType::kDate);
    EXPECT_EQ(columns_.GetColumn(1)->GetSortRank(), 2);
    EXPECT_EQ(columns_.GetColumn(4)->GetSortRank(), 0);
    for (int c = 0; c < columns_.Count(); ++c)
        EXPECT_FALSE(columns_.GetColumn(c)->IsModified()) << c;
}

TEST_F(SortDialogTest, AddRemoveAndDragThenSortCommits)
{
    QListWidget* available = List("columnsList");
    available->item(0)->setSelected(true);
    available->item(1)->setSelected(true);
    Button("addButton")->click();
    EXPECT_EQ(Texts(List("orderList")), (QStringList{"Number", "Publication Date", "Assignee", "Title"}));
    EXPECT_EQ(available->count(), 0);
    EXPECT_FALSE(Button("addButton")->isEnabled());
    // Stands for dragging the last key, "Title", to the top; the other three keep their order and
    // move down one place.
    dialog_->MoveKey(3, 0);
    EXPECT_EQ(Texts(List("orderList")), (QStringList{"Title", "Number", "Publication Date", "Assignee"}));
    // After the move, row 2 is "Publication Date".
    List("orderList")->setCurrentRow(2);
    Button("removeButton")->click();
    EXPECT_EQ(Texts(available), (QStringList{"Publication Date"}));
    Button("sortButton")->click();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    ASSERT_TRUE(order_->Commit());
    // Ranks follow the list from 1: "Title" 1, "Number" 2, "Assignee" 3. The removed "Publication
    // Date" drops to 0, and "Number" keeps its descending type through the move.
    EXPECT_EQ(columns_.GetColumn(0)->GetSortRank(), 1);
    EXPECT_EQ(columns_.GetColumn(2)->GetSortRank(), 2);
    EXPECT_EQ(columns_.GetColumn(4)->GetSortRank(), 3);
    EXPECT_EQ(columns_.GetColumn(1)->GetSortRank(), 0);
    EXPECT_EQ(columns_.GetColumn(2)->GetSortType(), -2);
}

TEST_F(SortDialogTest, DoubleClicksAddAndRemove)
{
    QListWidget* available = List("columnsList");
    emit available->itemDoubleClicked(available->item(1));
    EXPECT_EQ(Texts(List("orderList")).size(), 3);
    QListWidget* order = List("orderList");
    // Emitting the signal does not select the item as a real double click would, so the row is
    // made current by hand.
    order->setCurrentRow(0);
    emit order->itemDoubleClicked(order->item(0));
    EXPECT_EQ(Texts(order), (QStringList{"Publication Date", "Title"}));
}

TEST(QtSortDialogSeam, SortAndCancelAnswer)
{
    ColumnList columns;
    ColumnSpec spec;
    spec.title = "Title";
    spec.tag = "TI";
    columns.AddColumn(std::make_unique<Column>(spec, 0, 0));
    SortOrder order(columns);
    QtSortDialogSeam seam(nullptr);
    for (const char* button : {"sortButton", "cancelButton"}) {
        // RunSortDialog() does not return until the dialog closes, so the click is queued first
        // and runs inside the dialog's event loop.
        QTimer::singleShot(0, [button] {
            auto* dialog = qobject_cast<SortDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(seam.RunSortDialog(order), std::string(button) == "sortButton") << button;
    }
}

} // namespace
