/*
 * Starts the whole application against a temporary folder and checks what start-up, commands and
 * shutdown leave behind. Two doubles do the observing: HeadlessUi answers and records message
 * boxes, and RecordingOpener writes what it was asked to open into a log instead of opening it.
 * Start-up does its work inside InitInstance, so INI contents, left-over working copies and queued
 * answers must be in place before Start is called. RecoveryTest adds working copies in the user's
 * temp folder and clears that folder after each test.
 */
#include "app/application/gxapplication.h"

#include "app/frame/commandids.h"
#include "app/frame/gxmainframe.h"
#include "chart/templates/templatelibrary.h"
#include "platform/headlessui.h"
#include "platform/paths.h"
#include "readers/readerregistry.h"
#include "records/definitions/childiconlookup.h"
#include "records/definitions/dbdefinitionmap.h"
#include "recordingopener.h"
#include "testfolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto ui = std::make_unique<HeadlessUi>();
        // Taken before the move: services_ owns the object from then on, and ui_ only borrows it.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        ini_ = folder_.File("test.ini");
    }

    std::unique_ptr<GxApplication> Start(std::vector<std::string> files = {},
                                         std::unique_ptr<Identity> identity = nullptr)
    {
        auto app = std::make_unique<GxApplication>(folder_.Path().string(), std::move(identity),
                                                   std::make_unique<RecordingOpener>(log_));
        // The INI switch goes ahead of the files because switches end at the first file; placed
        // later, it would be taken for a file to open.
        std::vector<std::string> args = {"grallix", "-I" + ini_};
        args.insert(args.end(), files.begin(), files.end());
        app->InitInstance(args);
        return app;
    }

    std::vector<QString> MenuTexts(GxApplication& app, int command)
    {
        std::vector<QString> texts;
        // Finds the popup through a command it contains, so the tests need not know menu
        // positions. Separators become "-", which lets a test check them like any other item.
        for (QAction* action : app.MainFrame()->FindSubMenu(command)->actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const HeadlessMessage& message : ui_->Messages())
            texts.push_back(message.text);
        return texts;
    }

    TestFolder folder_;
    std::string ini_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    // Kept in the fixture rather than in the opener, so that it can be read and changed while the
    // application owns the opener.
    RecordingOpener::Log log_;
};

TEST_F(ApplicationTest, FileArgumentsOpenChartsAndImportTheRest)
{
    const std::string chart = folder_.Write("result.CHP", "chart");
    const std::string transcript = folder_.Write("answers.txt", "L1 ANSWER 1");
    const std::string missing = (folder_.Path() / "gone.txt").string();
    // The missing file stands between the other two, so the import also proves that the list is
    // worked through after a failure.
    auto app = Start({chart, missing, transcript});
    EXPECT_EQ(log_.charts, std::vector<std::string>{chart});
    EXPECT_EQ(log_.imports, std::vector<std::string>{transcript});
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "File not found.");
    EXPECT_EQ(ui_->Messages()[0].caption, missing);
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Vorlin Grallix Patent Edition");
}

TEST_F(ApplicationTest, StartUpAndShutDownRunInTheirOrder)
{
    // Declared outside the block because the application is gone when the list is compared.
    std::vector<std::string> steps;
    {
        auto app = Start();
        EXPECT_NE(DBDefinitionMap::Instance(), nullptr);
        EXPECT_GT(ReaderRegistry::Instance().Count(), 0u);
        // The template library is read at start-up, before any import asks for it.
        EXPECT_TRUE(TemplateLibrary::Exists());
        // Creates the lookup, so that there is something for the shutdown to free.
        ChildIconLookup::Instance();
        // CanClose does more than ask: once it agrees, the shared objects are already torn down,
        // as the next checks show. The steps are therefore copied after it, while the application
        // still exists.
        EXPECT_TRUE(app->CanClose());
        EXPECT_FALSE(TemplateLibrary::Exists());
        EXPECT_FALSE(ChildIconLookup::Exists());
        steps = app->LifecycleSteps();
    }
    const std::vector<std::string> expected = {
        "program directory", "INI path", "main window", "recovery", "help file path",
        "definition index", "reader registry", "switches", "template library", "file arguments",
        "drag and drop", "recent files", "debug menu items",
        // torn down in the reverse order of the indexes
        "reader registry destroyed", "definition index freed", "icon lookup freed",
        "template library destroyed"};
    EXPECT_EQ(steps, expected);
}

TEST_F(ApplicationTest, TheIniSwitchActsOnTheDebugMenuItems)
{
    // The value 2 is enough to add the scripts item, whereas the next test shows that the same
    // value does not add Debug Break.
    WriteFileBytes(ini_, "[Debug]\nDebugBreak=1\nEnableScripts=2\n");
    auto app = Start();
    EXPECT_EQ(MenuTexts(*app, Cmd::About).back(), "&Debug Break");
    EXPECT_EQ(MenuTexts(*app, Cmd::Statistics).back(), "Scripts...");
}

TEST_F(ApplicationTest, DebugBreakOtherThanOneAddsNothing)
{
    WriteFileBytes(ini_, "[Debug]\nDebugBreak=2\nEnableScripts=no\n");
    auto app = Start();
    EXPECT_EQ(MenuTexts(*app, Cmd::About).back(), "&About Vorlin Grallix");
    EXPECT_EQ(MenuTexts(*app, Cmd::Statistics).back(), "Identify Common Patent &Families");
}

TEST_F(ApplicationTest, RecentFilesComeBackAfterARestartWithTheSameIni)
{
    const std::string a = folder_.Write("first.CHP", "a");
    const std::string b = folder_.Write("second.CHP", "b");
    {
        auto app = Start();
        app->AddRecentFile(a);
        app->AddRecentFile(b);
        // A name without a file behind it, as an unsaved chart has. It is the latest one added, so
        // it would come first in the menu if the list took it.
        app->AddRecentFile("Unsaved1");
    }
    // The first application was destroyed at the end of the block, so these entries can only have
    // come from the INI file. The newest is numbered 1.
    auto app = Start();
    const std::vector<QString> file = MenuTexts(*app, Cmd::Open);
    // Guards the indexing from the end below; with fewer items, size() - 3 would wrap round.
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[file.size() - 3], "-");
    EXPECT_EQ(file[file.size() - 2], "&1 second.CHP");
    EXPECT_EQ(file[file.size() - 1], "&2 first.CHP");

    // Opening a recent file that is there keeps it; one that is gone leaves the list.
    app->MainFrame()->Dispatch(Cmd::FirstRecentFile + 1);
    EXPECT_EQ(log_.charts, std::vector<std::string>{a});
    EXPECT_EQ(app->RecentFiles().Entries().size(), 2u);
    fs::remove(b);
    // Position 0 must still be b here, so opening a from position 1 did not move it to the front.
    // Had a moved up, this command would have reopened it and left b in the list.
    app->MainFrame()->Dispatch(Cmd::FirstRecentFile);
    EXPECT_EQ(app->RecentFiles().Entries(), std::vector<std::string>{a});
    EXPECT_EQ(MenuTexts(*app, Cmd::Open).back(), "&1 first.CHP");
}

TEST_F(ApplicationTest, AnEmptyRecentListLeavesNoSeparator)
{
    auto app = Start();
    EXPECT_EQ(MenuTexts(*app, Cmd::Open).back(), "E&xit\tAlt+F4");
}

TEST_F(ApplicationTest, ADroppedFileIsOpened)
{
    auto app = Start();
    const std::string chart = folder_.Write("dropped.CHP", "chart");
    const std::string text = folder_.Write("dropped.txt", "text");
    // The events below keep only a pointer to this data, so it has to outlive them both.
    QMimeData data;
    // The web address between the two local files must be passed over without ending the loop:
    // neither log gains an entry for it, and the text file after it is still imported.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(chart)),
                  QUrl(QStringLiteral("https://example.org/x")),
                  QUrl::fromLocalFile(QString::fromStdString(text))});
    // Delivered to the window as the drag-and-drop machinery delivers it, without a pointer
    // to drag with.
    QObject* window = app->MainFrame();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    window->event(&enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    window->event(&drop);
    EXPECT_EQ(log_.charts, std::vector<std::string>{chart});
    EXPECT_EQ(log_.imports, std::vector<std::string>{text});
}

class RecoveryTest : public ApplicationTest {
protected:
    fs::path WorkingCopy(const std::string& name)
    {
        const fs::path path = UserTempFolder() / name;
        WriteFileBytes(path, "working copy");
        return path;
    }
    // The temp folder is not part of folder_, so a copy left in it would be offered for recovery
    // when the next test starts the application.
    void TearDown() override
    {
        // With an error code, a folder that does not exist gives an empty loop instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(UserTempFolder(), ec))
            fs::remove(entry.path(), ec);
    }
};

TEST_F(RecoveryTest, ALeftOverWorkingCopyIsOfferedAndReopened)
{
    const fs::path copy = WorkingCopy("GXPa1b2c3.TMP");
    // Has the extension but not the prefix, so it must not be offered along with the real copy.
    WorkingCopy("other.TMP");
    // Queued beforehand, because the question is asked inside Start.
    ui_->AnswerNextMessage(MessageAnswer::Yes);
    auto app = Start();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    // rfind with position 0 matches at the very start or not at all, which makes this a "begins
    // with" test.
    EXPECT_EQ(ui_->Messages()[0].text.rfind("Chart data retrieved during an earlier", 0), 0u);
    EXPECT_EQ(ui_->Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(log_.workingCopies, std::vector<std::string>{copy.string()});
    EXPECT_TRUE(fs::exists(copy));
}

TEST_F(RecoveryTest, NoDeletesOnlyWorkingCopiesNoLiveProcessHolds)
{
    const fs::path left = WorkingCopy("GXPleft.TMP");
    const fs::path held = WorkingCopy("GXPheld.TMP");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, not to the process. A second open of the
    // same file therefore meets this lock just as it would meet another program's, and it holds
    // until the descriptor is closed after Start.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0); // an instance that has the chart open
    ui_->AnswerNextMessage(MessageAnswer::No);
    auto app = Start();
    ::close(fd);
    // One question covers both copies; the answer No then deletes the free one and passes over the
    // locked one.
    EXPECT_EQ(ui_->Messages().size(), 1u);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(log_.workingCopies.empty());
}

TEST_F(RecoveryTest, NothingLeftOverAsksNothing)
{
    // The reverse of the case above: the prefix is right, but the extension is not that of a
    // working copy.
    WorkingCopy("GXPnot-a-copy.txt");
    auto app = Start();
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(ApplicationTest, MissingIdentityNamesAreBuildErrors)
{
    // This identity knows a single id and returns nothing for the others, so each name that
    // start-up looks for is absent. Start-up reports them one by one, in this order, and still
    // runs to its end.
    auto identity = std::make_unique<Identity>(Identity::Exactly([](int id) -> std::optional<std::string> {
        return id == 31630 ? std::optional<std::string>("Title") : std::nullopt;
    }));
    auto app = Start({}, std::move(identity));
    const std::vector<std::string> expected = {"INI File name not set in Identity",
                                               "Temp File Prefix name not set in Identity",
                                               "Help File name not set in Identity"};
    EXPECT_EQ(MessageTexts(), expected);
    for (const HeadlessMessage& message : ui_->Messages())
        EXPECT_EQ(message.caption, "Build Error");
}

TEST_F(ApplicationTest, AnExceptionInACommandIsReported)
{
    // Start builds its own opener, and this test needs one whose import command throws, so the
    // application is put together by hand.
    auto opener = std::make_unique<RecordingOpener>(log_);
    opener->onImportCommand = [] { throw std::runtime_error("disk full"); };
    GxApplication app(folder_.Path().string(), nullptr, std::move(opener));
    app.InitInstance({"grallix", "-I" + ini_});
    // The exception must not leave Dispatch: the command counts as not handled, and the user gets
    // the text of the exception.
    EXPECT_TRUE(app.MainFrame()->Dispatch(Cmd::Import) == false);
    EXPECT_EQ(log_.importCommands, 1);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_NE(ui_->Messages()[0].text.find("disk full"), std::string::npos);
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Stop);
}

TEST_F(ApplicationTest, CombineIsEnabledWithTwoDocuments)
{
    auto app = Start();
    EXPECT_FALSE(app->MainFrame()->IsCommandEnabled(Cmd::Combine));
    // The opener answers from the log, so two names in it count as two open documents.
    log_.charts = {"a", "b"};
    EXPECT_TRUE(app->MainFrame()->IsCommandEnabled(Cmd::Combine));
}

} // namespace

namespace {

TEST_F(ApplicationTest, TheTitleStyleCommandTellsEveryDocument)
{
    auto app = Start();
    // Dispatch does not return while the modal dialog is up. The accept is queued first and runs
    // in the dialog's own event loop; without it the test would hang.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    app->MainFrame()->Dispatch(Cmd::TitleStyle);
    EXPECT_EQ(log_.notifications, std::vector<int>{101});
}

TEST_F(ApplicationTest, AHandOverWithoutFilesOnlyBringsTheWindowForward)
{
    auto app = Start();
    // Hidden first, so that being visible afterwards can only be the work of the hand-over.
    app->MainFrame()->hide();
    app->OpenHandedOverFiles({});
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_TRUE(log_.charts.empty() && log_.imports.empty());
    EXPECT_TRUE(ui_->Messages().empty());
}

} // namespace
