/*
 * Runs the application from construction to teardown. The constructor wires the document opener
 * and the command table, InitInstance brings up the window, indexes and files step by step, and
 * CanClose takes the indexes down once. Paths from the command line, the Open dialog, drops, a
 * second start, a combined chart and the recent-file menu all meet in OpenOneFile, which turns
 * failures into message boxes. The flags tornDown_ and recentFilesLoaded_ tell the destructor what
 * is left to do.
 */
#include "app/application/gxapplication.h"

#include "app/about/gxaboutdlg.h"
#include "app/application/commandline.h"
#include "app/files/documentopener.h"
#include "app/files/chartdocumentopener.h"
#include "app/files/frameimportchoices.h"
#include "app/files/workingcopyrecovery.h"
#include "app/frame/commandids.h"
#include "app/frame/gxmainframe.h"
#include "app/preferences/defaultfontcommand.h"
#include "app/preferences/prefdialog.h"
#include "app/preferences/titledbprefdialog.h"
#include "chart/templates/templatelibrary.h"
#include "chart/ui/combinedialog.h"
#include "export/ui/gxprinter.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/qtuiservices.h"
#include "platform/uiservices.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/childiconlookup.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/files/filehelpers.h"
#include "records/tablemessage.h"
#include "records/ui/patentlinkdialog.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>

#include <csignal>
#include <exception>
#include <filesystem>

namespace {

constexpr int kRecoveryQuestion = 31520;

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

GxApplication::GxApplication(std::string programDirectory, std::unique_ptr<Identity> identity,
                             std::unique_ptr<DocumentOpener> opener)
    : gxApp(std::move(programDirectory), {}, std::move(identity)), opener_(std::move(opener))
{
    if (!opener_) {
        // The openers get the frame through lambdas because frame_ is still null here;
        // InitMainWindow makes it later, and a pointer copied now would stay null.
        auto charts = std::make_unique<ChartDocumentOpener>(
            [this] { return frame_.get(); },
            std::make_unique<FrameImportChoices>([this]() -> QWidget* { return frame_.get(); }));
        // This sink is what feeds the recent-file list from closing charts; an opener passed in by
        // the caller is not given one here.
        charts->SetClosedChartSink([this](const std::string& path) { AddRecentFile(path); });
        opener_ = std::move(charts);
    }
    RegisterCommands();
}

GxApplication::~GxApplication()
{
    // The charts close before the window that shows them; nobody is asked any more.
    opener_->CloseAll();
    // Does the teardown when no earlier close has done it.
    if (!tornDown_)
        CanClose();
    // Messages must never be owned by a window that is gone.
    if (QtUiServices* qt = QtUiServices::Registered(); qt && frame_ && qt->MainWindow() == frame_->Window())
        qt->SetMainWindow(nullptr);
    frame_.reset();
    Note("main window deleted");
    // Written only if the list was loaded: a start-up that failed before loading would otherwise
    // replace the stored list with an incomplete one. It comes after CloseAll, so charts reported
    // to the sink while closing are still included.
    if (recentFilesLoaded_) {
        recentFiles_.Save(IniPath());
        Note("recent files written");
    }
}

// Null when there is no application object, and also when there is one of another gxApp type.
GxApplication* GxApplication::Instance()
{
    return dynamic_cast<GxApplication*>(gxApp::Instance());
}

// Reports a name missing from the identity; start-up goes on afterwards. The INI name is checked
// before the window exists, so the owner can be null.
void GxApplication::ReportBuildError(const char* text)
{
    MessageBoxRequest request;
    request.owner = frame_ ? frame_->Window() : nullptr;
    request.caption = "Build Error";
    request.text = text;
    UserInterface().ShowMessageBox(request);
}

void GxApplication::ReportFailure(const std::string& what)
{
    MessageBoxRequest request;
    request.owner = frame_ ? frame_->Window() : nullptr;
    request.caption = GetIdentity().ApplicationTitle();
    request.text = what;
    request.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(request);
}

void GxApplication::InitInstance(const std::vector<std::string>& args)
{
    // The directory was already handed to the base class by the constructor; here the step is only
    // noted.
    Note("program directory");
    // The INI path is the identity's name unless it is missing, when it stays empty.
    SetIniPath(GetIdentity().IniFileName());
    if (GetIdentity().IniFileName().empty())
        ReportBuildError("INI File name not set in Identity");
    Note("INI path");
    InitMainWindow();
    if (!frame_)
        throw std::runtime_error("The main window could not be made.");
    frame_->show();
    Note("main window");
    RecoverTempFiles();
    Note("recovery");
    SetHelpFilePath();
    Note("help file path");
    BuildIndexes();
    std::vector<std::string> files;
    // The main window was built with the identity's INI path. The recent files and the debug
    // settings further down use the path given by -I, and so does the destructor when it saves the
    // list.
    ReadSwitches(args, files);
    Note("switches");
    // Every template is read now, from the folder the settings in force after the switches
    // name, so that the first import does not wait for them.
    TemplateLibrary::Instance();
    Note("template library");
    OpenFileList(files);
    Note("file arguments");
    // Drops are accepted only from here on, when the indexes, the readers and the templates are in
    // place.
    frame_->EnableFileDrops([this](const std::vector<std::string>& dropped) {
        OpenFileList(dropped);
    });
    Note("drag and drop");
    recentFiles_.Load(IniPath());
    // Set after the load, since it allows the destructor to write the list back.
    recentFilesLoaded_ = true;
    RebuildRecentFileMenu();
    Note("recent files");
    AddDebugMenuItems();
    Note("debug menu items");
}

void GxApplication::InitMainWindow()
{
    frame_ = std::make_unique<GxMainFrame>(Cp1252ToQString(GetIdentity().ApplicationTitle()),
                                           commands_, IniPath());
    // A yes from this query means the indexes are already torn down, so it must be asked only when
    // the window is really about to close.
    frame_->SetCloseQuery([this] { return CanClose(); });
    // Makes the frame the main window of the message services; the destructor takes it back before
    // the frame is deleted.
    if (QtUiServices* qt = QtUiServices::Registered())
        qt->SetMainWindow(frame_->Window());
    // The system's printers may have changed while the program was in the background: the
    // application's printer is checked against the default printer whenever it comes back.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, frame_.get(),
                     [](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             GxPrinter::ReReadPrinter();
                     });
}

void GxApplication::RecoverTempFiles()
{
    std::string prefix = GetIdentity().TempFilePrefix();
    // A missing prefix is reported, but recovery still runs, with "GXT" in its place.
    if (prefix.empty()) {
        ReportBuildError("Temp File Prefix name not set in Identity");
        prefix = "GXT";
    }
    // The lambda holds prefix by reference, so recovery must not outlive this function.
    WorkingCopyRecovery recovery(UserTempFolder(), [this, &prefix](const std::string& name) {
        return opener_->IsWorkingCopyName(name, prefix);
    });
    const auto leftOvers = recovery.FindLeftOvers();
    if (leftOvers.empty())
        return;
    // One question covers all the files found. Yes opens each of them; every other answer deletes
    // those that no live process holds.
    const int answer = ShowTableMessage(frame_->Window(), kRecoveryQuestion, "Data Recovery");
    for (const auto& path : leftOvers) {
        if (answer == static_cast<int>(MessageAnswer::Yes)) {
            // Caught for each file, so that one damaged copy does not keep the others from being
            // recovered.
            try {
                opener_->OpenWorkingCopy(path.string());
            } catch (const std::exception& error) {
                ReportFailure(error.what());
            }
        } else if (!WorkingCopyRecovery::IsHeldByLiveProcess(path)) {
            // Looked at again just before it goes: a chart opened meanwhile stays.
            std::error_code ec;
            // With the error code nothing is thrown: a file that cannot be removed is passed over
            // without a message.
            std::filesystem::remove(path, ec);
        }
    }
}

// Only checks that the identity names a help file; no path is stored here.
void GxApplication::SetHelpFilePath()
{
    if (GetIdentity().HelpFileName().empty())
        ReportBuildError("Help File name not set in Identity");
}

void GxApplication::BuildIndexes()
{
    // Called for its effect alone, so that the map exists before the file arguments are opened.
    DBDefinitionMap::Instance();
    Note("definition index");
    ReaderRegistry& readers = ReaderRegistry::Instance();
    // A registry dropped when an earlier application object closed is filled again.
    if (readers.Count() == 0)
        RegisterReaders(readers);
    Note("reader registry");
}

void GxApplication::ReadSwitches(const std::vector<std::string>& args,
                                 std::vector<std::string>& files)
{
    CommandLine line = ParseCommandLine(args);
    // Without -I the identity's path stays in force.
    if (line.iniPath)
        SetIniPath(*line.iniPath);
    files = std::move(line.files);
}

void GxApplication::AddDebugMenuItems()
{
    // Only the value 1 turns this item on, while EnableScripts below accepts any value but 0: a 2
    // in both shows Scripts and no Debug Break. Each item goes into the menu that holds the named
    // command, and is left out if there is none.
    if (GetPrivateProfileInt("Debug", "DebugBreak", 0, IniPath()) == 1)
        if (QMenu* help = frame_->FindSubMenu(Cmd::About))
            frame_->AppendMenuItem(help, Cmd::DebugBreak, QStringLiteral("&Debug Break"));
    if (GetPrivateProfileInt("Debug", "EnableScripts", 0, IniPath()) != 0)
        if (QMenu* tools = frame_->FindSubMenu(Cmd::Statistics))
            frame_->AppendMenuItem(tools, Cmd::Scripts, QStringLiteral("Scripts..."));
}

// Once it has said yes, later calls return true without asking again, so the window's close and
// the destructor can both call it.
bool GxApplication::CanClose()
{
    if (tornDown_)
        return true;
    // Asked before anything is destroyed: after a refusal the program runs on and still needs the
    // indexes.
    if (!opener_->CanCloseAll())
        return false;
    tornDown_ = true;
    ReaderRegistry::DestroyInstance();
    Note("reader registry destroyed");
    DBDefinitionMap::FreeInstance();
    Note("definition index freed");
    ChildIconLookup::FreeInstance();
    Note("icon lookup freed");
    TemplateLibrary::Destroy();
    Note("template library destroyed");
    return true;
}

void GxApplication::OpenFileList(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        OpenOneFile(path);
}

void GxApplication::OpenOneFile(const std::string& path)
{
    try {
        // Tested first, so that neither the chart check nor the import sees a path that does not
        // exist. The box is shown directly, with the path as its caption.
        if (!FileExists(path.c_str())) {
            MessageBoxRequest request;
            request.owner = frame_ ? frame_->Window() : nullptr;
            request.caption = path;
            request.text = "File not found.";
            request.icon = MessageIcon::Stop;
            UserInterface().ShowMessageBox(request);
        } else if (opener_->IsChartFile(path)) {
            opener_->OpenChart(path);
        } else {
            opener_->ImportFile(path);
        }
    } catch (const std::exception& error) {
        // Stopping the exception here lets OpenFileList go on with the next path.
        ReportFailure(path + ":\n" + error.what());
    }
}

void GxApplication::OpenHandedOverFiles(const std::vector<std::string>& paths)
{
    // The frame may not exist yet, or no longer; the files are opened either way.
    if (frame_) {
        frame_->show();
        frame_->raise();
        frame_->activateWindow();
    }
    OpenFileList(paths);
}

void GxApplication::AddRecentFile(const std::string& path)
{
    // The menu is rebuilt with each change so that the entries' positions keep matching their
    // command numbers.
    recentFiles_.Add(path);
    RebuildRecentFileMenu();
}

void GxApplication::RebuildRecentFileMenu()
{
    // The File menu is found as the one that holds the Open command.
    QMenu* file = frame_ ? frame_->FindSubMenu(Cmd::Open) : nullptr;
    if (!file)
        return;
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not disturb the loop.
    for (QAction* action : file->actions()) {
        // An action without this property gives 0.
        const int command = action->property("gxCommand").toInt();
        if (command >= Cmd::FirstRecentFile && command <= Cmd::LastRecentFileShown)
            delete action;
    }
    // With the old entries gone, a separator at the end is the one an earlier rebuild added; left
    // in place, separators would pile up with every call.
    if (!file->actions().isEmpty() && file->actions().back()->isSeparator())
        delete file->actions().back();
    if (recentFiles_.Entries().empty())
        return;
    file->addSeparator();
    int n = 0;
    for (const std::string& path : recentFiles_.Entries()) {
        ++n;
        // The number doubles as the keyboard mnemonic. Paths are held in the local 8-bit encoding,
        // hence the conversion.
        const QString text = QStringLiteral("&%1 ").arg(n) + QString::fromLocal8Bit(FileNameOf(path).c_str());
        // Counting starts at 1, so the first entry gets FirstRecentFile itself, which CmRecentFile
        // turns back into index 0.
        frame_->AppendMenuItem(file, Cmd::FirstRecentFile - 1 + n, text);
    }
}

void GxApplication::CmRecentFile(int command)
{
    const auto index = static_cast<std::size_t>(command - Cmd::FirstRecentFile);
    // The command test catches numbers below the range, where the subtraction is negative and the
    // cast wraps; the size test catches commands with no entry behind them.
    if (command < Cmd::FirstRecentFile || index >= recentFiles_.Entries().size())
        return;
    // Copied, because opening a file can change the list while the path is still needed for the
    // check and the removal below.
    const std::string path = recentFiles_.Entries()[index];
    OpenOneFile(path);
    // Only a file that is gone leaves the list; a chart that opened comes back to the top
    // when its view closes.
    if (!FileExists(path.c_str())) {
        recentFiles_.Remove(path);
        RebuildRecentFileMenu();
    }
}

// A widget that is no QDialog is ignored. The dialog's result is dropped, so handlers that need
// the answer call exec() themselves.
void GxApplication::RunModal(QWidget& dialog)
{
    if (auto* modal = qobject_cast<QDialog*>(&dialog))
        modal->exec();
}

// Runs in the constructor, before the frame exists. The handlers therefore capture this and read
// frame_ when they are called.
void GxApplication::RegisterCommands()
{
    commands_.Set(Cmd::Import, [this] { opener_->RunImportCommand(); });
    commands_.Set(Cmd::NewChart, [this] { opener_->RunImportCommand(); });
    // Combining needs at least two open charts, which the last function tests. The path is checked
    // as well as the answer, so an accepted dialog without a result opens nothing.
    commands_.Set(
        Cmd::Combine,
        [this] {
            // The combined chart is a new working copy: opened like any chart file, it stays
            // untitled until it is saved under a name.
            MergeDialog dialog(frame_.get(), opener_->ChartSummaries());
            if (dialog.exec() == QDialog::Accepted && !dialog.GetResultPath().empty())
                OpenFileList({dialog.GetResultPath()});
        },
        [this] { return opener_->DocumentCount() >= 2; });
    commands_.Set(Cmd::About, [this] {
        gxAboutDlg dialog(frame_.get());
        RunModal(dialog);
    });
    commands_.Set(Cmd::HelpContents, [this] { ShowHelpFile(frame_.get(), 0); });
    commands_.Set(Cmd::HelpUsing, [this] { ShowHelpFile(frame_.get(), 0); });
    // Stops in an attached debugger; without one, the signal's default action ends the process.
    commands_.Set(Cmd::DebugBreak, [] { std::raise(SIGTRAP); });
    commands_.Set(Cmd::Preferences, [this] {
        PrefDialog dialog(frame_.get());
        RunModal(dialog);
    });
    commands_.Set(Cmd::DefaultFont, [this] { RunDefaultFontCommand(frame_.get(), IniPath()); });
    // Open documents are told of the change only when the dialog is accepted.
    commands_.Set(Cmd::TitleStyle, [this] {
        TitleDBPrefDialog dialog(frame_.get());
        if (dialog.exec() == QDialog::Accepted)
            opener_->NotifyAllDocuments(TitleDBPrefDialog::kTitleChangedEvent);
    });
    commands_.Set(Cmd::PatentLinks, [this] {
        PatentLinkDialog dialog(frame_.get());
        RunModal(dialog);
    });
    // The number is captured by value, so each handler keeps its own. The whole range is
    // registered once, and CmRecentFile ignores the numbers without an entry.
    for (int command = Cmd::FirstRecentFile; command <= Cmd::LastRecentFile; ++command)
        commands_.Set(command, [this, command] { CmRecentFile(command); });
    // Closes the window instead of quitting directly, so the close query is still asked.
    commands_.Set(Cmd::Exit, [this] {
        if (frame_)
            frame_->close();
    });
    commands_.Set(Cmd::Open, [this] {
        const QString extension = Cp1252ToQString(GetIdentity().ChartFileExtension());
        // Both spellings are listed because name filters can be case-sensitive: an extension "ABC"
        // gives "*.ABC *.abc".
        const QString path = QFileDialog::getOpenFileName(
            frame_.get(), QStringLiteral("Open"), {},
            QStringLiteral("Charts (*.%1 *.%2);;All files (*)").arg(extension, extension.toLower()));
        // Empty when the dialog was cancelled.
        if (!path.isEmpty())
            OpenFileList({path.toLocal8Bit().toStdString()});
    });
    // False while there is no frame or no active child window; the handlers below use frame_
    // without a test of their own.
    const auto hasChild = [this] { return frame_ && frame_->MdiArea()->activeSubWindow(); };
    commands_.Set(Cmd::Close, [this] { frame_->MdiArea()->closeActiveSubWindow(); }, hasChild);
    commands_.Set(Cmd::Cascade, [this] { frame_->MdiArea()->cascadeSubWindows(); }, hasChild);
    commands_.Set(Cmd::Tile, [this] { frame_->MdiArea()->tileSubWindows(); }, hasChild);
    commands_.Set(Cmd::ArrangeIcons, [this] { frame_->ArrangeIcons(); }, hasChild);
    commands_.Set(Cmd::CloseAll, [this] { frame_->CloseAllChildren(); }, hasChild);
}
