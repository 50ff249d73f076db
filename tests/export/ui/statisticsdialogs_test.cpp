// The three dialogs of the statistics command, shown offscreen: their texts, their start
// choices and what they answer.

#include "export/ui/statcolumndialog.h"
#include "export/ui/statipcdialog.h"
#include "export/ui/statoptionsdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Finds the controls by object name, so renaming one in a dialog breaks these tests. An
// application is made only when the program has none; otherwise app_ stays null and the reset
// after the last test does nothing.
class StatisticsDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { app_.reset(); }

    // ASSERT_NE cannot be used in a function that returns a value, so a missing control is
    // recorded as a failure with its name and null is returned.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QPushButton* Ok(QDialog& dialog)
    {
        return Control<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }
    // The dialog as the user sees it, for a look at its layout.
    static void Screenshot(QDialog& dialog, const char* name)
    {
        // The dialog must be shown and its events run before grab(), so that the picture has the
        // final layout.
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QString("/tmp/%1.png").arg(name)));
    }

    // QApplication keeps references to argc and argv, so they are static and last as long as it
    // does. The array ends in null, as argv must.
    static inline int argc_ = 1;
    static inline char name_[] = "gx_export_ui_tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QApplication> app_;
};

// The numbers differ from the positions after the first entry, so a test can tell which of the two
// a dialog answers.
const std::vector<StatisticsColumn> kOffered = {
    {0, "Title", "TI"}, {4, "Assignee", "PA"}, {7, "IPC", "IC"}, {9, "Document Type", "DT"}};

TEST_F(StatisticsDialogsTest, ColumnDialogListsTitlesSortedAndEnablesOkOnSelection)
{
    StatColumnDialog dialog(nullptr, kOffered);
    EXPECT_EQ(dialog.windowTitle(), "Select a Column");
    EXPECT_EQ(Control<QLabel>(dialog, "prompt")->text(),
              "Select a column to analyze from the list of visible columns below");
    auto* list = Control<QListWidget>(dialog, "columns");
    // Stops here on a wrong count, because item() gives null for a row that does not exist.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "Assignee");
    EXPECT_EQ(list->item(1)->text(), "Document Type");
    EXPECT_EQ(list->item(3)->text(), "Title");
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    EXPECT_EQ(dialog.Chosen(), -1);

    list->setCurrentRow(1);
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    EXPECT_EQ(dialog.Chosen(), 3); // "Document Type" is the fourth offered column
    Screenshot(dialog, "statcolumndialog");

    // Emitting the signal does not move the current row, which is still 1. The answer 2 therefore
    // comes from the item passed along: sorted row 2 is "IPC", the third offered column.
    emit list->itemDoubleClicked(list->item(2));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), 2);
}

TEST_F(StatisticsDialogsTest, OptionsDialogStartsAtSeparateLinesAndAnswersTheChecked)
{
    StatOptionsDialog dialog(nullptr, StatisticsSeparator::kLines);
    EXPECT_EQ(dialog.windowTitle(), "Generic Statistics Options");
    EXPECT_EQ(Control<QLabel>(dialog, "prompt")->text(), "Specify how values are separated in this column:");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "lines")->isChecked());
    EXPECT_EQ(dialog.Chosen(), StatisticsSeparator::kLines);
    Screenshot(dialog, "statoptionsdialog");
    // "lines" comes last because it is checked at the start; by then another button has taken
    // over, and checking it again is a real change.
    const std::pair<const char*, StatisticsSeparator> buttons[] = {
        {"semicolons", StatisticsSeparator::kSemicolons},
        {"spaces", StatisticsSeparator::kSpaces},
        {"entireCell", StatisticsSeparator::kEntireCell},
        {"lines", StatisticsSeparator::kLines}};
    for (const auto& [name, separator] : buttons) {
        Control<QRadioButton>(dialog, name)->setChecked(true);
        EXPECT_EQ(dialog.Chosen(), separator) << name;
        // One other button is enough to show the group is exclusive: "spaces" when "lines" is
        // checked, otherwise "lines". The std::string makes this a comparison of text, not of
        // pointers.
        EXPECT_FALSE(Control<QRadioButton>(dialog, name == std::string("lines") ? "spaces" : "lines")->isChecked());
    }
    EXPECT_EQ(Control<QRadioButton>(dialog, "entireCell")->text(), "Count entire cell as one value");
}

TEST_F(StatisticsDialogsTest, IpcDialogStartsAtAllCodesSubclassAndKeepsTwoGroups)
{
    StatIPCDialog dialog(nullptr, true, IpcLevel::kSubclass);
    EXPECT_EQ(dialog.windowTitle(), "International Patent Class Options");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "allCodes")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "subclass")->isChecked());
    EXPECT_TRUE(dialog.AllCodes());
    EXPECT_EQ(dialog.Level(), IpcLevel::kSubclass);
    Screenshot(dialog, "statipcdialog");

    // Checking a level leaves the codes group alone, and the other way round.
    Control<QRadioButton>(dialog, "section")->setChecked(true);
    EXPECT_TRUE(dialog.AllCodes());
    EXPECT_EQ(dialog.Level(), IpcLevel::kSection);
    // The level is still the section chosen above. If all the radio buttons shared one exclusive
    // group, checking "mainOnly" would have cleared it.
    Control<QRadioButton>(dialog, "mainOnly")->setChecked(true);
    EXPECT_FALSE(dialog.AllCodes());
    EXPECT_EQ(dialog.Level(), IpcLevel::kSection);
    Control<QRadioButton>(dialog, "complete")->setChecked(true);
    EXPECT_EQ(dialog.Level(), IpcLevel::kComplete);
    // Within the level group the choice is exclusive, so "complete" must have cleared "section".
    EXPECT_FALSE(Control<QRadioButton>(dialog, "section")->isChecked());
    EXPECT_EQ(Control<QRadioButton>(dialog, "complete")->text(), "Complete (A01B/23-000)");
}

} // namespace
