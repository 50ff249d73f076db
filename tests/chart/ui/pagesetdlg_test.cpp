/*
 * Checks the page setup dialog from the stored PgData it shows, through edits in its controls, to
 * what accept() writes back. Tests build the dialog on the fixture's page and a fake printer, find
 * controls by object name and call accept() or reject() directly without showing it. A refused
 * accept() must leave page and printer as they were and put a message into the headless UI. An
 * accepted one fills the page and hands orientation and paper to the printer. The page outlives
 * the dialogs, so a second dialog in a test starts from what the first one committed.
 */
#include "chart/ui/pagesetdlg.h"

#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "testfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Stands in for the printer: it offers two papers and records what the dialog applies. Paper sizes
// are in tenths of a millimetre, so Letter's 2159 by 2794 is 8.5 by 11 inches, the size the margin
// tests reckon with.
class FakePrinter : public PageSetupPrinter {
public:
    std::vector<PaperInfo> PaperSizes() override { return papers; }
    void ApplyPageSetup(int orientation, int paperSize) override
    {
        ++applied;
        // The parameter hides the member of the same name, hence this->.
        this->orientation = orientation;
        // A negative paper size keeps the printer's own paper, but the call is still counted and
        // the orientation still recorded.
        if (paperSize > -1)
            paper = paperSize;
    }
    std::vector<PaperInfo> papers = {{"Letter", 1, {2159, 2794}}, {"A4", 9, {2100, 2970}}};
    int applied = 0;
    // The dialog applies 1 for portrait or 2 for landscape, so 0 means that nothing has been
    // applied yet.
    int orientation = 0;
    int paper = -100; // the printer's own paper until a page setup names one
};

// Gives each test a fresh page with default values and a fresh fake printer. Tests change page_ or
// printer_ before they build the dialog, since its controls are filled from them.
class PageSetDlgTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            qtApp_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { qtApp_.reset(); }

    void SetUp() override
    {
        app_ = std::make_unique<gxApp>(folder_.Path().string(), folder_.File("grallix.ini"));
        auto ui = std::make_unique<HeadlessUi>();
        // Kept before the move empties the unique_ptr; LastMessage reads the recorded messages
        // through it.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        services_.reset();
        app_.reset();
    }

    // Reports a control that is missing or of another type by its object name, then returns null.
    // Callers use the pointer directly, so the names here must match those set in the dialog.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QLineEdit* Edit(QDialog& d, const char* name) { return Control<QLineEdit>(d, name); }
    static std::string Text(QDialog& d, const char* name)
    {
        return Edit(d, name)->text().toStdString();
    }
    // click() selects the button and emits clicked() as a user's click would; setChecked() would
    // not emit clicked().
    static void Click(QDialog& d, const char* name) { Control<QRadioButton>(d, name)->click(); }

    // Empty when nothing was shown, so a comparison with an expected text fails instead of calling
    // back() on an empty list.
    std::string LastMessage() const
    {
        return ui_->Messages().empty() ? std::string() : ui_->Messages().back().text;
    }

    static inline int argc_ = 1;
    static inline char arg0_[] = "gx_chart_ui_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    static inline std::unique_ptr<QApplication> qtApp_;

    TestFolder folder_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    FakePrinter printer_;
    PgData page_;
};

TEST_F(PageSetDlgTest, ANewPageSetupIsShownAsStored)
{
    PageSetDlg dialog(nullptr, &printer_, &page_);
    EXPECT_EQ(dialog.windowTitle(), "Page Setup");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "landscape")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "adjustTo")->isChecked());
    EXPECT_EQ(Text(dialog, "scalePercent"), "100");
    EXPECT_EQ(Text(dialog, "pagesWide"), "1");
    EXPECT_TRUE(Edit(dialog, "scalePercent")->isEnabled());
    // The value of the scaling mode not in use is shown, but its edit is disabled.
    EXPECT_FALSE(Edit(dialog, "pagesWide")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "inch")->isChecked());
    // Margins are shown with two decimals and without the leading zero: 0.5 inch reads .50".
    EXPECT_EQ(Text(dialog, "topMargin"), ".50\"");
    EXPECT_EQ(Text(dialog, "bottomMargin"), ".25\"");
    EXPECT_EQ(Text(dialog, "leftMargin"), ".25\"");
    EXPECT_EQ(Text(dialog, "rightMargin"), ".25\"");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "printFirstColumn")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "printRowNumbers")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "pageBreak")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "linesBetweenColumns")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "shadedRows")->isChecked());
    auto* shade = Control<QComboBox>(dialog, "shadeLevel");
    ASSERT_EQ(shade->count(), 3);
    // The one-digit level is padded with a space to the width of the others.
    EXPECT_EQ(shade->itemText(0), " 5 %");
    EXPECT_EQ(shade->currentText(), "10 %");
    auto* paper = Control<QComboBox>(dialog, "paperSize");
    ASSERT_EQ(paper->count(), 2);
    EXPECT_EQ(paper->currentIndex(), 0);
    auto* buttons = Control<QDialogButtonBox>(dialog, "buttonBox");
    EXPECT_NE(buttons->button(QDialogButtonBox::Help), nullptr);
}

TEST_F(PageSetDlgTest, StoredPaperAndPrinterDefault)
{
    // The stored value is the paper's id, not its place in the list: 9 finds A4, which is at index
    // 1.
    page_.paperSize = 9;
    page_.orientation = 1;
    page_.scalingMode = 1;
    page_.shadeLevel = 20;
    page_.shadedRows = 0;
    {
        PageSetDlg dialog(nullptr, &printer_, &page_);
        EXPECT_EQ(Control<QComboBox>(dialog, "paperSize")->currentText(), "A4");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "portrait")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, "fitTo")->isChecked());
        EXPECT_FALSE(Edit(dialog, "scalePercent")->isEnabled());
        // The shade level is shown even though plain rows are stored, so showing it must not
        // switch the rows back to shaded.
        EXPECT_EQ(Control<QComboBox>(dialog, "shadeLevel")->currentText(), "20 %");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "plainRows")->isChecked());
    }
    // A stored -1 reads back as 65535: no paper of the page setup is selected, and OK leaves
    // the printer's paper as it was.
    PgData stored;
    stored.paperSize = 65535;
    PageSetDlg dialog(nullptr, &printer_, &stored);
    EXPECT_EQ(Control<QComboBox>(dialog, "paperSize")->currentIndex(), 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Letter is shown at index 0, but its id 1 must not replace the stored value, because the user
    // did not pick it.
    EXPECT_EQ(stored.paperSize, 65535);
    EXPECT_EQ(printer_.applied, 1);
    EXPECT_EQ(printer_.paper, -100);
    EXPECT_EQ(printer_.orientation, 2);
}

TEST_F(PageSetDlgTest, SwitchingUnitsConvertsTheShownMargins)
{
    PageSetDlg dialog(nullptr, &printer_, &page_);
    Click(dialog, "cm");
    // 0.5 inch times 2.54 is 1.27 cm, and 0.25 inch is 0.635 cm, shown rounded as .64.
    EXPECT_EQ(Text(dialog, "topMargin"), "1.27 cm");
    EXPECT_EQ(Text(dialog, "bottomMargin"), ".64 cm");
    Click(dialog, "cm"); // already in centimetres: nothing changes
    EXPECT_EQ(Text(dialog, "topMargin"), "1.27 cm");
    Click(dialog, "inch");
    EXPECT_EQ(Text(dialog, "topMargin"), ".50\"");
    Click(dialog, "cm");
    Edit(dialog, "topMargin")->setText("2.54 cm");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page_.marginUnits, PgData::kUnitsCentimetres);
    // The page keeps margins in inches whatever unit is shown: 2.54 cm is stored as 1.0, and the
    // next dialog turns it back into 2.54 cm.
    EXPECT_FLOAT_EQ(page_.topMargin, 1.0f);
    PageSetDlg again(nullptr, &printer_, &page_);
    EXPECT_TRUE(Control<QRadioButton>(again, "cm")->isChecked());
    EXPECT_EQ(Text(again, "topMargin"), "2.54 cm");
}

TEST_F(PageSetDlgTest, MarginsTooLargeForThePageAreRefused)
{
    page_.orientation = 1;
    {
        PageSetDlg dialog(nullptr, &printer_, &page_);
        // Portrait Letter is 11 inches long, and 6 plus 5.5 makes 11.5.
        Edit(dialog, "topMargin")->setText("6");
        Edit(dialog, "bottomMargin")->setText("5.5");
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(LastMessage(), "Settings you chose for the top and bottom margins \nare too "
                                 "large for the length of the page.");
        EXPECT_EQ(ui_->Messages().back().caption, "Grallix");
        EXPECT_EQ(ui_->Messages().back().icon, MessageIcon::Information);
        EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "topMargin"));
        EXPECT_FLOAT_EQ(page_.topMargin, 0.5f); // nothing committed
        EXPECT_EQ(printer_.applied, 0);
        // 6 plus 5 is exactly the 11 inches of the page: only a sum above the length is refused.
        // The same dialog can be corrected and accepted after a refusal.
        Edit(dialog, "bottomMargin")->setText("5");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FLOAT_EQ(page_.topMargin, 6);
        EXPECT_FLOAT_EQ(page_.bottomMargin, 5);
    }
    // Turned to landscape, the page is only 8.5 inches high, so the 6 and 5 committed above no
    // longer fit. Margins are checked on OK even when the user edited nothing.
    page_.orientation = 2;
    PageSetDlg landscape(nullptr, &printer_, &page_);
    landscape.accept();
    EXPECT_NE(landscape.result(), QDialog::Accepted);
    page_.topMargin = page_.bottomMargin = 0.5f;
    PageSetDlg wide(nullptr, &printer_, &page_);
    // 4.5 plus 4.5 is 9 inches, too much for the 8.5 of portrait but not for the 11 of landscape,
    // so the orientation now selected counts and not the stored one.
    Click(wide, "portrait");
    Edit(wide, "leftMargin")->setText("4.5");
    Edit(wide, "rightMargin")->setText("4.5");
    wide.accept();
    EXPECT_EQ(LastMessage(), "Settings you chose for the left and right margins \nare too large "
                             "for the width of the page.");
    EXPECT_EQ(wide.focusWidget(), Edit(wide, "leftMargin"));
}

TEST_F(PageSetDlgTest, AnInvalidScaleIsRefusedBeforeAnythingIsCommitted)
{
    PageSetDlg dialog(nullptr, &printer_, &page_);
    // A good margin goes with a bad scale to show that every check comes before the first write to
    // the page.
    Edit(dialog, "topMargin")->setText("1");
    Edit(dialog, "scalePercent")->setText("12a");
    Control<QCheckBox>(dialog, "pageBreak")->setChecked(true);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), "Number is not valid");
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "scalePercent"));
    EXPECT_FLOAT_EQ(page_.topMargin, 0.5f); // the margins are not taken either
    EXPECT_EQ(page_.pageBreakOnSort, 0);
    // Zero, empty, too large and negative numbers get the same refusal as text with a letter in
    // it.
    for (const char* bad : {"0", "", "99999", "-5"}) {
        Edit(dialog, "scalePercent")->setText(bad);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << bad;
        EXPECT_EQ(LastMessage(), "Number is not valid") << bad;
    }
    // The scale edit still holds "-5". Fit to pages disables it, so it is no longer checked and OK
    // goes through.
    Click(dialog, "fitTo");
    EXPECT_TRUE(Edit(dialog, "pagesWide")->isEnabled());
    EXPECT_FALSE(Edit(dialog, "scalePercent")->isEnabled());
    Edit(dialog, "pagesWide")->setText("3");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page_.scalingMode, PgData::kFitToPages);
    EXPECT_EQ(page_.pagesWide, 3);
    EXPECT_EQ(page_.scalePercent, 100); // the inactive edit's value is not taken
    // The margin and the page break entered before the refusals are still in the controls and are
    // committed now.
    EXPECT_FLOAT_EQ(page_.topMargin, 1);
    EXPECT_EQ(page_.pageBreakOnSort, 1);
}

TEST_F(PageSetDlgTest, NegativeMarginsAndAMissingPaperAreRefused)
{
    {
        PageSetDlg dialog(nullptr, &printer_, &page_);
        Edit(dialog, "rightMargin")->setText("-0.5");
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(LastMessage(), "Margins cannot be negative.");
        EXPECT_EQ(dialog.focusWidget(), Edit(dialog, "rightMargin"));
        EXPECT_FLOAT_EQ(page_.rightMargin, 0.25f);
    }
    // Emptied before the dialog is built, so it has no paper to select and OK asks for one.
    printer_.papers.clear();
    PageSetDlg dialog(nullptr, &printer_, &page_);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastMessage(), "Please choose a paper size.");
    // Covers both dialogs so far: the negative margin and the missing paper each stopped before
    // the printer was called.
    EXPECT_EQ(printer_.applied, 0);
    // The dialog can be built without a printer, but its OK is refused too.
    PageSetDlg noPrinter(nullptr, nullptr, &page_);
    noPrinter.accept();
    EXPECT_NE(noPrinter.result(), QDialog::Accepted);
}

TEST_F(PageSetDlgTest, OkTakesEveryControlButNotTheGrowthOrColouring)
{
    // Neither value has a control in this test, so both are set beforehand to show that OK leaves
    // them alone.
    page_.growth = 1;
    page_.changedCellsColoring = 1;
    PageSetDlg dialog(nullptr, &printer_, &page_);
    Click(dialog, "portrait");
    Control<QComboBox>(dialog, "paperSize")->setCurrentIndex(1);
    Control<QCheckBox>(dialog, "printFirstColumn")->setChecked(false);
    Control<QCheckBox>(dialog, "printRowNumbers")->setChecked(false);
    Control<QCheckBox>(dialog, "pageBreak")->setChecked(true);
    Control<QCheckBox>(dialog, "linesBetweenColumns")->setChecked(true);
    Click(dialog, "plainRows");
    // Has to follow the click on plain rows, as the test is about the change back. Index 2 is the
    // 20 % level, and the page must end up with shaded rows and 20.
    Control<QComboBox>(dialog, "shadeLevel")->setCurrentIndex(2); // checks shaded rows again
    EXPECT_TRUE(Control<QRadioButton>(dialog, "shadedRows")->isChecked());
    Edit(dialog, "scalePercent")->setText("85");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page_.orientation, 1);
    EXPECT_EQ(page_.paperSize, 9);
    EXPECT_EQ(printer_.paper, 9);
    EXPECT_EQ(printer_.orientation, 1);
    EXPECT_EQ(page_.printFirstColumn, 0);
    EXPECT_EQ(page_.printRowNumbers, 0);
    EXPECT_EQ(page_.pageBreakOnSort, 1);
    EXPECT_EQ(page_.linesBetweenColumns, 1);
    EXPECT_EQ(page_.shadedRows, 1);
    EXPECT_EQ(page_.shadeLevel, 20);
    EXPECT_EQ(page_.scalePercent, 85);
    EXPECT_EQ(page_.growth, 1);
    EXPECT_EQ(page_.changedCellsColoring, 1);
}

TEST_F(PageSetDlgTest, CancelChangesNothing)
{
    // Copied before the dialog exists, so a write by its constructor would be noticed as well as
    // one by reject().
    const PgData before(page_);
    PageSetDlg dialog(nullptr, &printer_, &page_);
    Click(dialog, "portrait");
    Edit(dialog, "topMargin")->setText("2");
    dialog.reject();
    PgData expected(before);
    EXPECT_TRUE(page_ == expected);
    EXPECT_EQ(printer_.applied, 0);
}

TEST_F(PageSetDlgTest, MarginTexts)
{
    // The second argument is the unit, 11 for inches and 12 for centimetres. Two decimals are
    // kept, so 12.345 becomes 12.35, and the zero before the point is dropped even for 0 itself.
    EXPECT_EQ(PageSetDlg::FormatMargin(0.5, 11), ".50\"");
    EXPECT_EQ(PageSetDlg::FormatMargin(0.05, 11), ".05\"");
    EXPECT_EQ(PageSetDlg::FormatMargin(0, 11), ".00\"");
    EXPECT_EQ(PageSetDlg::FormatMargin(1.27, 12), "1.27 cm");
    EXPECT_EQ(PageSetDlg::FormatMargin(12.345, 11), "12.35\"");
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin("1.5\""), 1.5);
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin(".64 cm"), 0.64);
    // Reading stops at the first character that cannot continue the number. Text without a number
    // therefore counts as a margin of 0, and "1.2.3" gives 1.2.
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin("abc"), 0);
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin("1.2.3"), 1.2);
    // The sign is kept, which lets accept() see a negative margin and refuse it.
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin("-0.25"), -0.25);
    // Only the first 16 characters are read: the 17th digit is dropped, not rounded in.
    EXPECT_DOUBLE_EQ(PageSetDlg::ParseMargin("12345678901234567"), 1234567890123456.0);
}

// A picture of the dialog as a user sees it; written where GX_SCREENSHOT_DIR names a folder.
TEST_F(PageSetDlgTest, DialogPicture)
{
    page_.paperSize = 1;
    PageSetDlg dialog(nullptr, &printer_, &page_);
    // The dialog is never shown, so it is given its size here before grab() draws it.
    dialog.adjustSize();
    const QPixmap picture = dialog.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 300);
    // Without the variable only the picture itself is checked and no file is written. The folder
    // must already exist, because save() does not create it.
    if (const char* dir = std::getenv("GX_SCREENSHOT_DIR")) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(dir) + "/pagesetdlg.png"));
    }
}

} // namespace
