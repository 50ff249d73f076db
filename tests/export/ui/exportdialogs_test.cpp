/*
 * Drives the export dialogs without a user: controls are found by object name and set, accept() is
 * called directly, and a HeadlessUi answers the file dialogs and records messages, cursor changes
 * and files opened with the desktop. The dialogs read the chart through a fake target and store
 * choices in an ini file in the fixture's folder, so a profile read or a second dialog shows what
 * was kept. An answer must be queued before the accept that uses it; without one the file dialog
 * counts as cancelled.
 */
#include "export/ui/exportcsvdialog.h"
#include "export/ui/exportdialog.h"
#include "export/ui/exporthtmldialog.h"
#include "export/ui/exportrtfdialog.h"
#include "platform/headlessui.h"
#include "platform/profile.h"

#include "qttesthelpers.h"
#include "testfolder.h"
#include "export/testchart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The least an export can work with: a text chart, an empty HTML context and no images. Its hook
// lets a test look around in the middle of accept(), just before the chart is handed over.
class FakeTarget : public ExportTarget {
public:
    TestChart chart;
    std::function<void()> whileExporting; // runs when the export asks for the chart
    ChartWalkSource WalkSource() override
    {
        // Calling an empty std::function throws, so tests that set no hook must pass by it.
        if (whileExporting)
            whileExporting();
        return chart.Source();
    }
    HtmlChartContext HtmlContext() override { return {}; }
    ImageRefList* Images() override { return nullptr; }
    int VisibleRowCount() override { return chart.rows.CountVisible(); }
    bool HasImages() override { return false; }
};

class ExportDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object per process, so an existing one is used and app_ stays
        // empty; the reset after the suite then does nothing.
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { app_.reset(); }

    // Members are initialised in the order they are declared, so ui_ must stay ahead of scope_,
    // which takes ownership of the same object. ui_ is a plain view of it for the tests and is not
    // deleted here.
    ExportDialogsTest() : ui_(new HeadlessUi), scope_(std::unique_ptr<UiServices>(ui_))
    {
        settings_.iniPath = (folder_.Path() / "grallix.ini").string();
        // The settings hold a pointer to memory_, so both live in the fixture, and each test
        // starts with a fresh memory.
        settings_.memory = &memory_;
        target_.chart.AddColumn("Title", "TI");
        target_.chart.AddRow({{"Rotary pump"}});
        target_.chart.AddRow({{"Gear pump"}});
    }

    // The object names tie these tests to the dialogs: a control renamed there is no longer found
    // here, and the failure message gives the name looked for.
    template <class T> static T* Control(QDialog& dialog, const char* name)
    {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // An accepted file dialog: the name is taken relative to the test's folder, and launch stands
    // for the user's wish to open the file afterwards.
    FileDialogAnswer Answer(const char* file, bool launch = false)
    {
        return {true, (folder_.Path() / file).string(), launch};
    }

    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // and not locals of SetUpTestSuite. The array ends with a null as that of main does.
    static inline int argc_ = 1;
    static inline char name_[] = "gx_export_ui_tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QApplication> app_;

    TestFolder folder_;
    HeadlessUi* ui_;
    ScopedUiServices scope_;
    ExportSettings settings_;
    ExportMemory memory_;
    FakeTarget target_;
};

} // namespace

TEST_F(ExportDialogsTest, TabDelimitedRunsAtOnceAndCloses)
{
    ExportDialog dialog(nullptr, target_, settings_, 0);
    auto* formats = Control<QListWidget>(dialog, "formats");
    ASSERT_EQ(formats->count(), 9);
    EXPECT_EQ(formats->currentRow(), 0);
    formats->setCurrentRow(8);
    EXPECT_EQ(formats->currentItem()->text(), "Tab delimited (chart only)");

    dialog.accept(); // the file dialog is cancelled: the dialog stays open
    // A QDialog's result is Rejected before it is closed, so this value also tells that accept()
    // returned without finishing the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    EXPECT_EQ(ui_->FileDialogs()[0].filter, "Tab delimited (*.TXT)|*.txt|");
    EXPECT_FALSE(ui_->FileDialogs()[0].offerLaunch);

    ui_->AnswerNextFileDialog(Answer("chart.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFileBytes(folder_.Path() / "chart.txt"), "Title\r\nRotary pump\r\nGear pump");
}

TEST_F(ExportDialogsTest, CsvKeepsItsSeparatorAndLaunchesOnlyAWrittenFile)
{
    // Written before the dialog is made, because the radio buttons already show the stored
    // separator right after construction.
    WritePrivateProfileString("Preferences", "CSVListSep", ";", settings_.iniPath);
    ExportCSVDialog dialog(nullptr, target_, settings_);
    EXPECT_TRUE(Control<QRadioButton>(dialog, "semicolon")->isChecked());
    Control<QRadioButton>(dialog, "comma")->setChecked(true);

    // Launching was asked for, but the folder does not exist and the write fails. The user gets
    // one message, nothing is opened, and the same dialog can be accepted again with another name.
    ui_->AnswerNextFileDialog(Answer("missing/chart.csv", true));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(ui_->OpenedWithDesktop().empty());
    ASSERT_EQ(ui_->Messages().size(), 1u);

    ui_->AnswerNextFileDialog(Answer("chart.csv", true));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(ui_->OpenedWithDesktop().size(), 1u);
    // The comma picked in the dialog has replaced the semicolon stored at the start.
    EXPECT_EQ(ReadProfileValue("Preferences", "CSVListSep", settings_.iniPath), ",");
}

TEST_F(ExportDialogsTest, ExcelChartOnlyForcesNoRecordsWithoutChangingTheStoredChoice)
{
    // The stored choice asks for records, yet the box must come up unchecked for the chart-only
    // format.
    WritePrivateProfileString("HTMLExport", "IncludeRecords", "1", settings_.iniPath);
    ExportHTMLDialog dialog(nullptr, target_, settings_, ExportFormat::kHtmlExcelChart);
    EXPECT_EQ(dialog.windowTitle(), "HTML - for Excel Export Options");
    EXPECT_FALSE(Control<QCheckBox>(dialog, "includeRecords")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "includeImages")->isEnabled());
    auto* link = Control<QCheckBox>(dialog, "includeLink");
    EXPECT_FALSE(Control<QLineEdit>(dialog, "headerLink")->isEnabled());
    // click() emits clicked as well as toggled, as a user's click does, whereas setChecked would
    // emit toggled alone.
    link->click();
    EXPECT_TRUE(Control<QLineEdit>(dialog, "headerLink")->isEnabled());
    Control<QLineEdit>(dialog, "headerText")->setText("Search of 2026");

    ui_->AnswerNextFileDialog(Answer("chart.xls"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui_->FileDialogs().back().defaultExtension, "XLS");
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "chart.xls"));
    // Still 1: accepting the dialog must not write the forced choice over the user's own, or the
    // plain HTML format would lose it. The header text, which the user did type, is stored.
    EXPECT_EQ(ReadProfileValue("HTMLExport", "IncludeRecords", settings_.iniPath), "1");
    EXPECT_EQ(ReadProfileValue("HTMLExport", "HeaderText", settings_.iniPath), "Search of 2026");

    // Clearing the text is a choice too.
    ExportHTMLDialog again(nullptr, target_, settings_, ExportFormat::kHtml);
    // The header text is shared between the formats: it was entered for the Excel chart and
    // appears for plain HTML.
    EXPECT_EQ(Control<QLineEdit>(again, "headerText")->text(), "Search of 2026");
    Control<QLineEdit>(again, "headerText")->clear();
    ui_->AnswerNextFileDialog(Answer("chart.htm"));
    again.accept();
    EXPECT_EQ(ReadProfileValue("HTMLExport", "HeaderText", settings_.iniPath), "");
}

TEST_F(ExportDialogsTest, RtfRangeIsCheckedAndRemembered)
{
    {
        ExportRTFDialog dialog(nullptr, target_, settings_, 1);
        EXPECT_TRUE(Control<QRadioButton>(dialog, "rangeCurrent")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(dialog, "fromValue")->text(), "first");
        EXPECT_EQ(Control<QLineEdit>(dialog, "toValue")->text(), "last");
        Control<QRadioButton>(dialog, "rangeFrom")->setChecked(true);
        Control<QLineEdit>(dialog, "toValue")->setText("");
        // The range is checked before a file name is asked for, so a bad To value costs the user
        // one message and no file dialog.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(ui_->Messages().size(), 1u);
        EXPECT_EQ(ui_->Messages()[0].text, "To value is not a valid number");
        EXPECT_TRUE(ui_->FileDialogs().empty());

        // From still reads "first", so the range now runs from the first record to 2.
        Control<QLineEdit>(dialog, "toValue")->setText("2");
        Control<QRadioButton>(dialog, "separateLine")->setChecked(true);
        ui_->AnswerNextFileDialog(Answer("records.rtf"));
        dialog.accept();
    }
    // Rows without records write nothing: no file is made and the user is told.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "records.rtf"));
    // One message came from the bad To value and the second from the export that had nothing to
    // write.
    EXPECT_EQ(ui_->Messages().size(), 2u);
    // A new dialog starts on rangeCurrent again, although rangeFrom was chosen in the one before.
    ExportRTFDialog reopened(nullptr, target_, settings_, 0);
    EXPECT_TRUE(Control<QRadioButton>(reopened, "rangeCurrent")->isChecked());
}

// With GX_SCREENSHOT_DIR set, each dialog is drawn into a picture there, to be looked at.
TEST_F(ExportDialogsTest, DialogPictures)
{
    const char* folder = std::getenv("GX_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "GX_SCREENSHOT_DIR not set";
    ExportDialog choose(nullptr, target_, settings_, 0);
    ExportHTMLDialog html(nullptr, target_, settings_, ExportFormat::kHtml);
    ExportRTFDialog rtf(nullptr, target_, settings_, 0);
    ExportCSVDialog csv(nullptr, target_, settings_);
    const std::pair<QDialog*, const char*> dialogs[] = {
        {&choose, "exportdialog"}, {&html, "exporthtmldialog"}, {&rtf, "exportrtfdialog"}, {&csv, "exportcsvdialog"}};
    for (const auto& [dialog, name] : dialogs) {
        // The dialogs are never shown, so each is first given the size its layout asks for; grab()
        // then draws it into the picture.
        dialog->adjustSize();
        EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png")) << name;
    }
}

// While an export runs, the wait cursor shows, except over Cancel and Help, where the normal
// cursor comes back; afterwards the cursor is what it was.
TEST_F(ExportDialogsTest, TheNormalCursorComesBackOverCancelAndHelpWhileExporting)
{
    ExportCSVDialog dialog(nullptr, target_, settings_);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(help, nullptr);
    std::vector<CursorShape> seen;
    // Runs inside accept(), when the wait cursor is already up. One reading before the buttons and
    // two for each of them give the five shapes expected below.
    target_.whileExporting = [&] {
        seen.push_back(ui_->CurrentCursor());
        for (QPushButton* button : {cancel, help}) {
            QEvent enter(QEvent::Enter);
            // sendEvent delivers the event before it returns, so the cursor can be read on the
            // next line without an event loop.
            QCoreApplication::sendEvent(button, &enter);
            seen.push_back(ui_->CurrentCursor());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
            seen.push_back(ui_->CurrentCursor());
        }
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(cancel, &enter); // still over Cancel when the export ends
    };
    ui_->AnswerNextFileDialog(Answer("chart.csv"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(seen, (std::vector<CursorShape>{CursorShape::SystemWait, CursorShape::Arrow, CursorShape::SystemWait,
                                              CursorShape::Arrow, CursorShape::SystemWait}));
    // The hook ended with an enter that had no leave, so the end of the export had to undo the
    // arrow over Cancel as well as the wait cursor.
    EXPECT_EQ(ui_->CurrentCursor(), CursorShape::Arrow);
    // Over Cancel once the export is over, nothing is pushed any more.
    QEvent leave(QEvent::Leave);
    // This leave belongs to the enter sent during the export. It arrives after everything was
    // undone and must not bring the wait cursor back.
    QCoreApplication::sendEvent(cancel, &leave);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(cancel, &enter);
    EXPECT_EQ(ui_->CurrentCursor(), CursorShape::Arrow);
    EXPECT_EQ(ui_->CursorChanges().back(), CursorShape::Arrow);
}
