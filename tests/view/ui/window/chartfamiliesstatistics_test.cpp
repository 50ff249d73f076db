// The chart window's "Identify Common Patent &Families" and "St&atistics..." commands on a
// patent chart shown offscreen: the family column appears in the grid, and the statistics
// dialogs are answered as a user answers them.

#include "chartwindowfixture.h"
#include "testfolder.h"
#include "view/chartview/chartview.h"
#include "view/grid/gridlayout.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Supplies a chart of three patent records. The first two share EP 412345 in their family cells,
// and the third has a number of its own.
class ChartPatentCommandsTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // The override hides the base set-up, so it has to be called explicitly before the chart
        // is written.
        ChartWindowTest::SetUp();
        path_ = folder_.File("patents.chp");
        ASSERT_TRUE(WriteViewChart(
            path_,
            {{"TI", "Title", 1, 0, true, 3}, {"DT", "Document Type", 1, 0, true, 3}, {"PI", "Patent Family", 1, 0, true, 3}},
            {{"Rotary pump", "Patent", "US 5123456 A 19920616 (199227)\nEP 412345 A1 19910213 (199107)"},
             {"Gear pump", "Patent", "EP 412345 B1 19940105 (199401)"},
             {"Vane pump", "Review", "DE 4012345 A1 19910801 (199132)"}}));
    }

    // Runs action on the next modal dialog once it is open (the command's exec waits meanwhile).
    static void OnNextDialog(std::function<void(QDialog&)> action)
    {
        // Must be armed before the command runs: exec blocks the caller, and the zero timer then
        // fires inside the dialog's own event loop. The action is moved into the lambda because it
        // runs after this function has returned.
        QTimer::singleShot(0, [action = std::move(action)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
        });
    }
};

TEST_F(ChartPatentCommandsTest, CommonFamiliesAddsTheColumnToTheGridAndUndoTakesItAway)
{
    ChartViewWindow& window = Open();
    ASSERT_TRUE(window.IsCommandEnabled(ChartCmd::CommonFamilies));
    window.RunCommand(ChartCmd::CommonFamilies);

    EXPECT_EQ(document_->GetColumns().Count(), 4);
    // The new column stands at index 1, right after the title. Row 1 lists only EP 412345 B1, but
    // that number also occurs in row 0, so both rows show row 0's first patent, US 5123456 A. Row
    // 2 shares nothing and shows its own.
    EXPECT_EQ(CellText(*document_, 0, 1), "US 5123456 A");
    EXPECT_EQ(CellText(*document_, 1, 1), "US 5123456 A");
    EXPECT_EQ(CellText(*document_, 2, 1), "DE 4012345 A1");
    EXPECT_EQ(window.Palette().layout().Column(1).GetText(), "Common Family");
    EXPECT_TRUE(ui_->Messages().empty());
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save("/tmp/chartwindow_commonfamilies.png"));

    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(document_->GetColumns().Count(), 3);
}

TEST_F(ChartPatentCommandsTest, StatisticsAsksColumnOptionsAndFileThenWrites)
{
    ChartViewWindow& window = Open();
    const std::string output = folder_.File("types.csv");
    // The file answer and the first dialog action are both set up ahead of RunCommand, which does
    // not return until the dialogs are finished.
    ui_->AnswerNextFileDialog({true, output, false});
    OnNextDialog([](QDialog& columns) {
        auto* list = columns.findChild<QListWidget*>("columns");
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems("Document Type", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        // Armed before OK is clicked below, since closing the column dialog lets the command go on
        // to open the options dialog.
        OnNextDialog([](QDialog& options) {
            EXPECT_EQ(options.windowTitle(), "Generic Statistics Options");
            options.findChild<QRadioButton*>("entireCell")->setChecked(true);
            options.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        columns.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });

    window.RunCommand(ChartCmd::Statistics);

    // With the entire cell as the unit, "Patent" occurs in two records and "Review" in one. The
    // fields are quoted and the lines end in CR LF.
    EXPECT_EQ(ReadFileBytes(output), "\"Document Type\",\"Count\"\r\n\"Patent\",\"2\"\r\n\"Review\",\"1\"\r\n");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Statistics Done");
    // Statistics writes a separate file and leaves the chart itself unmodified.
    EXPECT_FALSE(document_->IsDirty());
}

} // namespace
