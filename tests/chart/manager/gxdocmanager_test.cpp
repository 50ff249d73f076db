/*
 * Checks how the chart document manager reports errors, asks about unsaved charts, and opens
 * charts with or without a given path. The tests tie a ChartDoc to a manager, or let OpenChart
 * create one, and then read the messages and file dialogs that the headless user interface
 * recorded. Answers to a message or dialog are set before the call that raises it. An error left
 * pending on the manager takes precedence over the id posted next.
 */
#include "chart/manager/gxdocmanager.h"
#include "platform/stringtable.h"
#include "chartdoctesting.h"

namespace {

using GxDocManagerTest = ChartDocTest;

// The pending id wins over kIdCannotOpen, and its string argument is placed in the text. Showing
// it resets the pending id to 0, so it replaces one message only.
TEST_F(GxDocManagerTest, APendingMessageIsShownInsteadOfTheManagersOwn)
{
    GxDocManager manager;
    ChartDoc doc(&manager);
    doc.SetDocPath("/charts/patents.chp");
    manager.SetPendingError(31541, {std::string("/tmp/the-folder")});
    manager.PostDocError(doc, kIdCannotOpen);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    const HeadlessMessage& shown = ui_->Messages()[0];
    EXPECT_NE(shown.text.find("save the files named GXP*.TMP in the folder\n/tmp/the-folder\nand contact"),
              std::string::npos)
        << shown.text;
    // The document's path serves as the caption; a document without a path gives "Unsaved"
    // instead, as the table test expects.
    EXPECT_EQ(shown.caption, "/charts/patents.chp");
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_EQ(manager.GetPendingError(), 0);
}

struct TableCase {
    int id;
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
};

// Posts one id per case with nothing pending, so the manager's own text, buttons and icon are what
// appears.
class GxDocManagerTableTest : public ChartDocTest, public testing::WithParamInterface<TableCase> {};

TEST_P(GxDocManagerTableTest, ManagerMessagesComeWithTheTablesButtonsAndIcon)
{
    GxDocManager manager;
    ChartDoc doc(&manager);
    manager.PostDocError(doc, GetParam().id);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, GetParam().text);
    EXPECT_EQ(ui_->Messages()[0].buttons, GetParam().buttons);
    EXPECT_EQ(ui_->Messages()[0].icon, GetParam().icon);
    EXPECT_EQ(ui_->Messages()[0].caption, "Unsaved");
}

// Buttons and icon are listed for each id because they don't follow from the wording: 32504 and
// 32512 both offer Ok but differ in icon. The last id, 12345, gets the general text for an
// unhandled error.
INSTANTIATE_TEST_SUITE_P(
    Rows, GxDocManagerTableTest,
    testing::Values(
        TableCase{32504, "Unable to open this chart file.", MessageButtons::Ok, MessageIcon::Exclamation},
        TableCase{32505, "Unable to close this chart file.", MessageButtons::Ok, MessageIcon::Exclamation},
        TableCase{32506, "Chart file read error.", MessageButtons::Ok, MessageIcon::Exclamation},
        TableCase{32507, "Chart file write error.", MessageButtons::Ok, MessageIcon::Exclamation},
        TableCase{32508, "This chart has been changed.\n\nDo you want to save the changes?",
                  MessageButtons::YesNoCancel, MessageIcon::Question},
        TableCase{32509, "This chart has not been changed.", MessageButtons::YesNoCancel, MessageIcon::Question},
        TableCase{32510, "Chart File Manager not present.", MessageButtons::YesNo, MessageIcon::Stop},
        TableCase{32511, "Insufficient memory for view.", MessageButtons::YesNoCancel, MessageIcon::Question},
        TableCase{32512, "The chart file has already been loaded.", MessageButtons::Ok, MessageIcon::Question},
        TableCase{31513,
                  "If you receive this message, contact Technical Support.\n\nThis was intended to prevent "
                  "Document Manager\nmessages, and should never appear.",
                  MessageButtons::Ok, MessageIcon::Stop},
        TableCase{12345,
                  "An unhandled error has happened.\nPlease contact Technical Support\nand describe the "
                  "circumstances\nleading to this message.",
                  MessageButtons::Ok, MessageIcon::Information}));

// Unlike an ordinary pending error, the suppression id is not used up by a post. The post returns
// 0, shows nothing and leaves the id pending.
TEST_F(GxDocManagerTest, APendingSuppressionShowsNothingAndStays)
{
    GxDocManager manager;
    ChartDoc doc(&manager);
    manager.SetPendingError(kIdSuppressManagerMessages);
    EXPECT_EQ(manager.PostDocError(doc, kIdWriteErrorMessage), 0);
    EXPECT_TRUE(ui_->Messages().empty());
    EXPECT_EQ(manager.GetPendingError(), kIdSuppressManagerMessages);
}

// The user's answer to the save question, and whether CloseDocument then reports that the chart
// may close.
struct CloseCase {
    MessageAnswer answer;
    bool closes;
};

class GxDocManagerCloseTest : public ChartDocTest, public testing::WithParamInterface<CloseCase> {};

// The document has no path and is never marked dirty here, yet closing it still asks, with the
// text for a chart that has not been saved yet.
TEST_P(GxDocManagerCloseTest, ClosingAChangedUntitledChartAsksWhetherToSaveIt)
{
    GxDocManager manager;
    ChartDoc doc(&manager);
    ui_->AnswerNextMessage(GetParam().answer);
    EXPECT_EQ(manager.CloseDocument(doc), GetParam().closes);
    // Only the first message is examined, so a case may show further ones without failing.
    ASSERT_FALSE(ui_->Messages().empty());
    EXPECT_EQ(ui_->Messages()[0].text, "This chart has not been saved yet.\n\nWould you like to save it now?");
    EXPECT_EQ(ui_->Messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Question);
}

// Yes asks for a name, and the save dialog is cancelled here: the chart stays.
INSTANTIATE_TEST_SUITE_P(Answers, GxDocManagerCloseTest,
                         testing::Values(CloseCase{MessageAnswer::Cancel, false}, CloseCase{MessageAnswer::No, true},
                                         CloseCase{MessageAnswer::Yes, false}));

TEST_F(GxDocManagerTest, SavingAnUntitledChartAsksForItsNameThroughTheSaveDialog)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    GxDocManager manager;
    std::unique_ptr<ChartDoc> doc = manager.OpenChart(path);
    ASSERT_TRUE(doc);
    // Clearing the path turns a loaded chart into an untitled one, so saving has no file name to
    // fall back on. Loading it first gives the save real rows that can be counted afterwards.
    doc->SetDocPath(nullptr);
    doc->SetDirty(true);
    const std::string target = folder_.File("named.chp");
    // The save question comes up before the file dialog. The two answers are prepared separately,
    // so they can be set here in the opposite order.
    ui_->AnswerNextFileDialog({true, target, false});
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    EXPECT_TRUE(manager.CloseDocument(*doc));
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    EXPECT_EQ(ui_->FileDialogs()[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(ui_->FileDialogs()[0].filter, "Chart file (*.chp)|*.chp|");
    // A fresh document reads the target from disk, which proves that the four rows reached the
    // named file and not just that the close succeeded.
    ChartDoc saved;
    ASSERT_TRUE(saved.Open(0, target.c_str()));
    EXPECT_EQ(saved.GetRows().Count(), 4);
}

TEST_F(GxDocManagerTest, OpeningAskForAFileWhenNoneIsGiven)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    GxDocManager manager;
    // No dialog answer has been set, so the file dialog counts as cancelled and OpenChart returns
    // no document.
    EXPECT_FALSE(manager.OpenChart(""));
    ui_->AnswerNextFileDialog({true, path, false});
    std::unique_ptr<ChartDoc> doc = manager.OpenChart("");
    ASSERT_TRUE(doc);
    EXPECT_EQ(ui_->FileDialogs().back().kind, FileDialogRequest::Kind::Open);
    // This covers both calls: neither cancelling the dialog nor opening the chosen chart may show
    // a message.
    EXPECT_TRUE(ui_->Messages().empty());
}

// The specific message about the file's format must be the only one shown, with no general "Unable
// to open this chart file." beside it.
TEST_F(GxDocManagerTest, AFileThatIsNoChartShowsTheContainersMessage)
{
    const std::string path = folder_.Write("notes.chp", "plain text, not a chart at all");
    GxDocManager manager;
    EXPECT_FALSE(manager.OpenChart(path));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "This does not seem to be a Grallix file.");
}

} // namespace
