/*
 * Drives the print dialog through its real widgets and checks what it shows, what it keeps and
 * what it hands back. A test first sets options_ and styles_, then calls Make(), which builds the
 * dialog over those fields and the remembered record mode. Clicks show up in the dialog's
 * Working() options at once, while options_ takes the new values when printButton accepts them.
 * Messages go to a headless UI that lives as long as the fixture, so a refusal can be read back
 * from a list.
 */
#include "view/ui/dialogs/printdlg.h"

#include "export/print/stylelist.h"
#include "platform/headlessui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PrintDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto ui = std::make_unique<HeadlessUi>();
        // ScopedUiServices takes ownership in the next step, so the raw pointer is saved before
        // the move; it stays usable as long as services_ lives.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        // PrintOptions::style is a position in this list, not the number given here: style 2 is
        // "Image only", which was added with 3.
        styles_.Add("Full", 0);
        styles_.Add("Brief", 2);
        styles_.Add("Image only", 3);
    }

    // Set options_ and styles_ before calling this. A second call builds the new dialog before the
    // old one is destroyed, and widgets looked up in the old one die with it.
    CPrintDlg& Make()
    {
        dialog_ = std::make_unique<CPrintDlg>(nullptr, options_, styles_, remembered_,
                                              [this](QWidget* parent) {
                                                  ++printSetups_;
                                                  setupParent_ = parent;
                                              },
                                              [this] { ++pageSetups_; });
        return *dialog_;
    }
    // Finds a widget by its object name among the dialog's children, so renaming a control in the
    // dialog means renaming it here too.
    template <class T> T* Control(const char* name)
    {
        T* control = dialog_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QCheckBox* Chart() { return Control<QCheckBox>("chartCheck"); }
    QCheckBox* Records() { return Control<QCheckBox>("recordsCheck"); }
    QRadioButton* Radio(const char* name) { return Control<QRadioButton>(name); }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
    QComboBox* Combo() { return Control<QComboBox>("styleCombo"); }
    void Click(const char* button) { Control<QPushButton>(button)->click(); }
    // Which radio shows checked: "current", "all", "from", or "" for none.
    std::string CheckedRadio()
    {
        // Names are appended rather than returned at the first hit, so two radios checked together
        // would give "currentall" and match no expected value.
        std::string checked;
        for (const char* name : {"current", "all", "from"})
            if (Radio((std::string(name) + "Radio").c_str())->isChecked())
                checked += name;
        return checked;
    }

    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    PrintOptions options_;
    StyleList styles_;
    int remembered_ = 0;
    int printSetups_ = 0;
    int pageSetups_ = 0;
    QWidget* setupParent_ = nullptr;
    // Declared last so that it is destroyed first, while the options, the styles, the counters its
    // callbacks write to and the UI services still exist.
    std::unique_ptr<CPrintDlg> dialog_;
};

TEST_F(PrintDlgTest, ShowsTheOptions)
{
    options_.recordMode = PrintOptions::kRecordRange;
    options_.from = 3;
    options_.style = 1;
    CPrintDlg& dialog = Make();
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_TRUE(Chart()->isChecked());
    EXPECT_TRUE(Records()->isChecked());
    EXPECT_EQ(CheckedRadio(), "from");
    EXPECT_EQ(Edit("fromEdit")->text(), "3");
    // options_.to was left at its default, which the dialog shows as a word instead of a number.
    EXPECT_EQ(Edit("toEdit")->text(), "last");
    ASSERT_EQ(Combo()->count(), 3);
    EXPECT_EQ(Combo()->itemText(2), "Image only");
    EXPECT_EQ(Combo()->currentIndex(), 1);
    EXPECT_TRUE(Combo()->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("pageSetupButton")->isEnabled());
    dialog.show();
    dialog.adjustSize();
    EXPECT_TRUE(dialog.grab().save("/tmp/printcmds_printdlg.png"));
}

TEST_F(PrintDlgTest, NoRecordsNoRadioAndAStyleBeyondTheListIsTheFirst)
{
    options_.recordMode = PrintOptions::kNoRecords;
    options_.to = 12;
    // Three styles exist, so 9 is past the end. The dialog falls back to 0 in Working() as well as
    // in the combo, before anything is clicked.
    options_.style = 9;
    Make();
    EXPECT_FALSE(Records()->isChecked());
    EXPECT_EQ(CheckedRadio(), "");
    EXPECT_EQ(Edit("toEdit")->text(), "12");
    EXPECT_EQ(Combo()->currentIndex(), 0);
    EXPECT_EQ(dialog_->Working().style, 0);

    styles_ = StyleList{};
    Make();
    EXPECT_FALSE(Combo()->isEnabled());
    EXPECT_EQ(Combo()->count(), 0);
}

TEST_F(PrintDlgTest, TheChartBoxEnablesPageSetup)
{
    Make();
    // The default options have the chart on, so the first click turns it off.
    Chart()->click();
    EXPECT_FALSE(dialog_->Working().chart);
    EXPECT_FALSE(Control<QPushButton>("pageSetupButton")->isEnabled());
    // The box has to be on again before the button is used, because Qt ignores click() on a
    // disabled button and pageSetups_ would stay 0.
    Chart()->click();
    EXPECT_TRUE(Control<QPushButton>("pageSetupButton")->isEnabled());
    Click("pageSetupButton");
    Click("printSetupButton");
    EXPECT_EQ(pageSetups_, 1);
    EXPECT_EQ(printSetups_, 1);
    EXPECT_EQ(setupParent_, dialog_.get());
}

TEST_F(PrintDlgTest, TheRecordsBoxRemembersTheModeItTurnsOff)
{
    options_.recordMode = PrintOptions::kAllRecords;
    Make();
    Records()->click();
    EXPECT_FALSE(Records()->isChecked());
    EXPECT_EQ(CheckedRadio(), "");
    EXPECT_EQ(dialog_->Working().recordMode, PrintOptions::kNoRecords);
    // The remembered mode is written to the caller's own variable, so it can outlast the dialog.
    // The next click on the box reads it back and checks "all" again.
    EXPECT_EQ(remembered_, PrintOptions::kAllRecords);
    Records()->click();
    EXPECT_TRUE(Records()->isChecked());
    EXPECT_EQ(CheckedRadio(), "all");
    // Choosing a layout with no records brings the remembered mode back.
    Records()->click();
    Combo()->setCurrentIndex(2);
    // Qt emits activated() for a choice made by the user but not for setCurrentIndex(), so the
    // test sends the signal itself.
    emit Combo()->activated(2);
    EXPECT_EQ(CheckedRadio(), "all");
    EXPECT_EQ(dialog_->Working().style, 2);
}

TEST_F(PrintDlgTest, RadiosAndTypingChooseTheMode)
{
    Make();
    EXPECT_EQ(CheckedRadio(), "");
    // No radio is checked at the start, so choosing one must also tick the records box.
    Radio("currentRadio")->click();
    EXPECT_TRUE(Records()->isChecked());
    EXPECT_EQ(CheckedRadio(), "current");
    Radio("currentRadio")->click(); // clicking it again keeps it
    EXPECT_EQ(CheckedRadio(), "current");
    Radio("allRadio")->click();
    EXPECT_EQ(CheckedRadio(), "all");
    dialog_->show();
    Radio("fromRadio")->click();
    EXPECT_EQ(CheckedRadio(), "from");
    // focusWidget() gives the dialog's own focus child, which does not depend on the window being
    // active on the desktop.
    EXPECT_EQ(dialog_->focusWidget(), Edit("fromEdit"));
    Radio("allRadio")->click();
    // Typing into an end of the range is enough to switch from "all" to the range mode, without a
    // click on its radio.
    QTest::keyClicks(Edit("toEdit"), "9");
    EXPECT_EQ(CheckedRadio(), "from");
    EXPECT_EQ(dialog_->Working().recordMode, PrintOptions::kRecordRange);
}

TEST_F(PrintDlgTest, PrintTakesTheRangeWordsAndNumbers)
{
    Make();
    Chart()->click();
    Radio("fromRadio")->click();
    // "first" is read as 1 and "LAST" as kLastRecord, so the upper case makes no difference.
    Edit("fromEdit")->setText("first");
    Edit("toEdit")->setText("LAST");
    Combo()->setCurrentIndex(1);
    emit Combo()->activated(1);
    Click("printButton");
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_FALSE(options_.chart);
    EXPECT_EQ(options_.recordMode, PrintOptions::kRecordRange);
    EXPECT_EQ(options_.from, 1);
    EXPECT_EQ(options_.to, PrintOptions::kLastRecord);
    EXPECT_EQ(options_.style, 1);
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(PrintDlgTest, AnInvalidValueIsRefusedWithItsMessage)
{
    // Each row has one bad field, and both the message and the focus must point to that field.
    // "12a" has trailing text, "x" is no number, and "-1" is a number but not a valid record.
    const struct {
        const char* from;
        const char* to;
        const char* message;
        const char* focus;
    } cases[] = {
        {"2", "12a", "Record \"to\" value is not valid", "toEdit"},
        {"x", "5", "Record \"from\" value is not valid", "fromEdit"},
        {"-1", "5", "Record \"from\" value is not valid", "fromEdit"},
    };
    for (const auto& c : cases) {
        options_ = PrintOptions{};
        Make();
        dialog_->show();
        Radio("fromRadio")->click();
        Edit("fromEdit")->setText(c.from);
        Edit("toEdit")->setText(c.to);
        // The message list is shared by all rounds and keeps growing, so each round checks for
        // exactly one more than before.
        const std::size_t seen = ui_->Messages().size();
        Click("printButton");
        // A dialog that is still open already has the result 0, which equals Rejected, so the test
        // asks for "not accepted" and then for visibility.
        EXPECT_FALSE(dialog_->result() == QDialog::Accepted) << c.from << ".." << c.to;
        EXPECT_TRUE(dialog_->isVisible());
        ASSERT_EQ(ui_->Messages().size(), seen + 1);
        const HeadlessMessage& message = ui_->Messages().back();
        EXPECT_EQ(message.caption, "Please check value");
        EXPECT_EQ(message.text, c.message);
        EXPECT_EQ(message.icon, MessageIcon::Information);
        EXPECT_EQ(dialog_->focusWidget(), Edit(c.focus));
        // The caller's options are untouched.
        EXPECT_EQ(options_, PrintOptions{});
    }
}

TEST_F(PrintDlgTest, CancelLeavesTheOptions)
{
    Make();
    // Both changes reach Working() only, so that cancelling has something to throw away.
    Chart()->click();
    Radio("allRadio")->click();
    Click("cancelButton");
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_EQ(options_, PrintOptions{});
}

} // namespace
