/*
 * Turns chart files, working copies and import results into ChartDoc objects shown in
 * ChartViewWindows, and owns them in charts_ until they close. OpenChart and OpenWorkingCopy both
 * end in Show, which builds the record and connects the window's callbacks; an imported chart
 * arrives through OpenNewChart and takes the working copy path. Closing a window runs CloseChart,
 * which lets the document manager ask about saving and then calls Forget to detach the view and
 * destroy the document. CloseAll asks nothing, so CanCloseAll has to come first wherever changes
 * matter.
 */
#include "app/files/chartdocumentopener.h"

#include "app/files/workingcopyrecovery.h"
#include "app/frame/gxmainframe.h"
#include "chart/document/chartdoc.h"
#include "chart/document/chartinfo.h"
#include "chart/file/ischartfile.h"
#include "chart/import/importer.h"
#include "chart/import/importfolder.h"
#include "platform/gxapp.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "readers/readerregistry.h"
#include "records/definitions/dbdefinitionmap.h"
#include "view/ui/window/chartviewwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

bool ClaimWorkingCopy(const std::string& path, UniqueFd& lock)
{
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link. O_CLOEXEC
    // keeps the descriptor out of programs started from here; an flock belongs to the open file
    // description, so an inherited descriptor would keep the lock alive after this process let go.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.IsOpen())
        return false;
    // Exclusive first: it fails while any other program holds the copy, shared or not; then
    // shared, which is what keeps the others' recovery away while this program works on it.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::flock(fd.Get(), LOCK_SH | LOCK_NB) != 0)
        return false;
    // Assigned only after both flock calls succeeded, so on a false return the caller's lock is
    // unchanged.
    lock = std::move(fd);
    return true;
}

namespace {

// A document's working copy, held for as long as the chart is open; a copy that cannot be
// claimed (held by another program) leaves the lock empty.
UniqueFd LockWorkingCopy(const ChartDoc& document)
{
    // The result of the claim is dropped on purpose: the chart opens with or without the lock. A
    // document without a file, or whose file is not a working copy, gets an empty lock too.
    UniqueFd lock;
    const ChartDocHeader* file = document.GetChartFile();
    if (file && file->IsWorkingCopy())
        ClaimWorkingCopy(file->Path(), lock);
    return lock;
}

} // namespace

// Members are initialised in declaration order: frame_ copies the function before sideViews_ moves
// it away. exportMemory_ is constructed later than sideViews_, so the side views may only store
// its address at this point.
ChartDocumentOpener::ChartDocumentOpener(std::function<GxMainFrame*()> frame,
                                         std::unique_ptr<ImportChoices> choices)
    : frame_(frame), choices_(std::move(choices)), sideViews_(std::move(frame), ExportSettings{{}, &exportMemory_})
{
    // ImportFile and RunImportCommand dereference choices_ without a check, so it must not stay
    // null.
    if (!choices_)
        choices_ = std::make_unique<AcceptingImportChoices>();
}

ChartDocumentOpener::~ChartDocumentOpener()
{
    // Runs while the members still exist, because the windows hold pointers to sideViews_ and
    // exportMemory_ and callbacks into this object.
    CloseAll();
}

bool ChartDocumentOpener::IsChartFile(const std::string& path)
{
    // The leading :: selects the global function; without it the member would call itself without
    // end.
    return ::IsChartFile(path.c_str());
}

bool ChartDocumentOpener::IsWorkingCopyName(const std::string& fileName, const std::string& prefix)
{
    return IsWorkingCopyFileName(fileName, prefix);
}

bool ChartDocumentOpener::OpenChart(const std::string& path)
{
    // A chart that is open already is not opened a second time: its window comes forward.
    if (ActivateOpenChart(path))
        return true;
    std::unique_ptr<ChartDoc> document = manager_.OpenChart(path);
    if (!document)
        return false;
    // Locked after opening, unlike in OpenWorkingCopy, because the path of the working copy is
    // known only from the opened document.
    UniqueFd lock = LockWorkingCopy(*document);
    return Show(std::move(document), std::move(lock));
}

bool ChartDocumentOpener::ActivateOpenChart(const std::string& path)
{
    std::error_code ec;
    // The comparison is by file identity, not by spelling, so a relative path or a link to the
    // open file matches as well. Charts without a path are skipped, and an error from equivalent,
    // such as for a file that no longer exists, counts as no match.
    for (const auto& record : charts_) {
        const std::string open = record->document->GetDocPath();
        if (open.empty() || !std::filesystem::equivalent(path, open, ec) || ec)
            continue;
        auto* child = qobject_cast<QMdiSubWindow*>(record->frame.data());
        GxMainFrame* frame = frame_ ? frame_() : nullptr;
        if (child && frame) {
            // Activating a minimized child does not restore it, so that is done first.
            if (child->isMinimized())
                child->showNormal();
            frame->MdiArea()->setActiveSubWindow(child);
        } else if (record->window) {
            record->window->show();
            record->window->raise();
            record->window->activateWindow();
        }
        // True even when no window could be brought forward: the chart is still in charts_, and a
        // false here would make OpenChart open it a second time.
        return true;
    }
    return false;
}

bool ChartDocumentOpener::OpenWorkingCopy(const std::string& path)
{
    // Claimed before it is read, so that two programs never recover the same copy.
    UniqueFd lock;
    if (!ClaimWorkingCopy(path, lock))
        return false;
    std::unique_ptr<ChartDoc> document = manager_.OpenChart(path);
    if (!document)
        return false;
    return Show(std::move(document), std::move(lock));
}

bool ChartDocumentOpener::OpenNewChart(const std::filesystem::path& path)
{
    return OpenWorkingCopy(path.string());
}

bool ChartDocumentOpener::ImportFile(const std::string& path)
{
    const DBDefinitionMap* index = index_ ? index_ : DBDefinitionMap::Instance();
    if (!index)
        return false;
    Importer importer(*index, *this, *choices_);
    // No dialog was shown and so no file type was chosen; 0 stands where RunImportCommand passes
    // the chosen filter index.
    return importer.ImportMain(path, 0);
}

void ChartDocumentOpener::RunImportCommand()
{
    FileDialogRequest request;
    request.owner = UserInterface().MainWindow();
    request.kind = FileDialogRequest::Kind::Open;
    request.title = "Import";
    // The registry's filter has its own "All files" entry, and its positions are what the
    // registry reads back from the chosen entry.
    const char* readers = ReaderRegistry::Instance().BuildReaderFilter();
    request.filter = readers ? readers : "";
    // Without an application object the path is empty; the dialog then gets no start folder and
    // the choice is not remembered.
    const std::string iniPath = gxApp::Instance() ? gxApp::Instance()->IniPath() : std::string();
    if (!iniPath.empty())
        request.initialPath = ImportStartFolder(iniPath).string();
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted || answer.path.empty())
        return;
    // Stored before the import runs, so the folder is remembered even if the import fails.
    if (!iniPath.empty())
        RememberImportFolder(iniPath, answer.path);
    const DBDefinitionMap* index = index_ ? index_ : DBDefinitionMap::Instance();
    if (!index)
        return;
    // The chosen file type's reader is tried first.
    Importer importer(*index, *this, *choices_);
    importer.ImportMain(answer.path, answer.filterIndex);
}

// Takes over the document and its lock, builds the window and puts both in charts_. With a main
// frame the window goes into an MDI child; without one it is shown as a top-level window.
bool ChartDocumentOpener::Show(std::unique_ptr<ChartDoc> document, UniqueFd lock)
{
    GxMainFrame* frame = frame_ ? frame_() : nullptr;
    auto record = std::make_unique<OpenDocument>();
    record->document = std::move(document);
    record->lock = std::move(lock);
    // The pointer stays valid when the record moves into charts_, since only the owning unique_ptr
    // moves, not the document. CloseChart uses it as the key for finding the record.
    ChartDoc* chart = record->document.get();
    auto* window = new ChartViewWindow(*chart);
    record->window = window;
    window->SetExportSettings(ExportSettings{gxApp::Instance() ? gxApp::Instance()->IniPath() : std::string{},
                                             &exportMemory_});
    window->SetSideViewOpener(&sideViews_);
    window->SetCloseQuery([this, chart] { return CloseChart(chart); });
    window->SetRecentFileSink([this](const std::string& path) {
        if (recentFile_)
            recentFile_(path);
    });
    if (frame) {
        window->SetCommandFallback([frame](int command) { return frame->IsCommandEnabled(command); },
                                   [frame](int command) { frame->Dispatch(command); });
        QWidget* child = frame->CreateViewFrame(Cp1252ToQString(chart->GetTitle()), window);
        // Set on the child and not on the chart window: closing the child deletes it together with
        // the window inside it, and the QPointers in the record then become null.
        child->setAttribute(Qt::WA_DeleteOnClose);
        record->frame = child;
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    // Stored before Setup, so a callback that Setup sets off already finds the document in
    // charts_.
    charts_.push_back(std::move(record));
    window->Setup();
    return true;
}

bool ChartDocumentOpener::CloseChart(ChartDoc* document)
{
    const auto found = std::find_if(charts_.begin(), charts_.end(),
                                    [document](const auto& record) { return record->document.get() == document; });
    // A document no longer listed was already forgotten, so its window may close without a
    // question.
    if (found == charts_.end())
        return true;
    // A cell being edited is part of the chart the question is about.
    if ((*found)->window)
        (*found)->window->EndGridEdit();
    // A false answer leaves the record untouched, and the window's close query returns it to keep
    // the window open.
    if (!manager_.CloseDocument(*document))
        return false;
    Forget(document);
    return true;
}

void ChartDocumentOpener::Forget(ChartDoc* document)
{
    const auto found = std::find_if(charts_.begin(), charts_.end(),
                                    [document](const auto& record) { return record->document.get() == document; });
    if (found == charts_.end())
        return;
    // Moved out before the erase, which would otherwise destroy the document while its view is
    // still attached. From here on, calls back into this object no longer find the chart.
    std::unique_ptr<OpenDocument> record = std::move(*found);
    charts_.erase(found);
    // The view leaves the document before the document goes (a chart with a file goes to the
    // front of the recent files then).
    if (record->window) {
        // With the query cleared, the close that CloseAll sends to the window afterwards asks
        // nothing.
        record->window->SetCloseQuery({});
        record->window->ReleaseView();
    }
    record.reset();
}

void ChartDocumentOpener::NotifyAllDocuments(int event)
{
    // A view that handles the event must not open or close a chart, as that would change charts_
    // during the loop.
    for (const auto& record : charts_)
        record->document->NotifyViews(event);
}

bool ChartDocumentOpener::CanCloseAll()
{
    // Charts are asked in opening order and the first refusal ends the loop. Nothing is forgotten
    // until all have agreed, so after a cancel every record is still in charts_.
    for (const auto& record : charts_) {
        if (record->window)
            record->window->EndGridEdit();
        if (!manager_.CloseDocument(*record->document))
            return false;
    }
    CloseAll();
    return true;
}

void ChartDocumentOpener::CloseAll()
{
    while (!charts_.empty()) {
        // Copied out because Forget destroys the record that holds them. Each Forget removes the
        // last entry, so three charts close as third, second, first and the loop ends.
        QPointer<QWidget> frame = charts_.back()->frame;
        QPointer<ChartViewWindow> window = charts_.back()->window;
        Forget(charts_.back()->document.get());
        if (frame)
            frame->close();
        else if (window)
            window->close();
    }
}

std::vector<std::unique_ptr<ChartInfo>> ChartDocumentOpener::ChartSummaries() const
{
    std::vector<std::unique_ptr<ChartInfo>> summaries;
    // A chart that gives no summary is left out, so the result can be shorter than DocumentCount
    // and its positions need not match those in charts_.
    for (const auto& record : charts_)
        if (std::unique_ptr<ChartInfo> summary = record->document->GetChartSummary())
            summaries.push_back(std::move(summary));
    return summaries;
}

std::vector<ChartViewWindow*> ChartDocumentOpener::Windows() const
{
    std::vector<ChartViewWindow*> windows;
    for (const auto& record : charts_)
        if (record->window)
            windows.push_back(record->window);
    return windows;
}
