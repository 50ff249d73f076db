/*
 * Carries out opening, saving and closing of charts for the user, with the file dialogs and
 * messages these need. The methods share pending_, which decides what PostDocError shows: zero
 * lets the caller's message through, another id replaces it, and the suppressing id silences it.
 * The operations therefore set or clear pending_ before they call into the document.
 */
#include "chart/manager/gxdocmanager.h"

#include "chart/document/chartdoc.h"
#include "records/tablemessage.h"

int GxDocManager::PostDocError(const ChartDoc& document, int id)
{
    if (pending_ == kIdSuppressManagerMessages)
        return 0;
    const int shown = pending_ != 0 ? pending_ : id;
    // The stored arguments belong to the pending message, so the caller's own id is shown without
    // any. Both are cleared before the box opens, so a pending message is used once.
    const std::vector<MessageArg> args = pending_ != 0 ? std::move(pendingArgs_) : std::vector<MessageArg>{};
    pending_ = 0;
    pendingArgs_.clear();
    return ShowTableMessage(UserInterface().MainWindow(), shown, document.GetTitle().c_str(), args);
}

bool GxDocManager::CmFileSave(ChartDoc& document)
{
    if (document.GetDocPath().empty())
        return SaveUntitled(document);
    pending_ = kIdSuppressManagerMessages;
    const bool saved = document.Commit(false);
    // Must be cleared before PostDocError below, which would otherwise return 0 and show nothing.
    pending_ = 0;
    // The manager's own message is held back; the document's failure is not.
    if (!saved)
        PostDocError(document, document.LastError() != 0 ? document.LastError() : kIdWriteErrorMessage);
    return saved;
}

bool GxDocManager::CmFileSaveAs(ChartDoc& document)
{
    const std::optional<std::string> path = SelectDocPath(true, &document);
    if (!path)
        return false;
    const std::string previous = document.GetDocPath();
    // Commit takes no path, so the new one is set on the document first and put back if writing
    // fails. An empty previous path goes back as null, for a chart that was untitled.
    document.SetDocPath(path->c_str());
    pending_ = 0;
    if (document.Commit(true))
        return true;
    document.SetDocPath(previous.empty() ? nullptr : previous.c_str());
    PostDocError(document, kIdWriteErrorMessage);
    return false;
}

bool GxDocManager::SaveUntitled(ChartDoc& document)
{
    return CmFileSaveAs(document);
}

std::unique_ptr<ChartDoc> GxDocManager::OpenChart(const std::string& path)
{
    std::string chosen = path;
    if (chosen.empty()) {
        const std::optional<std::string> asked = SelectDocPath(false, nullptr);
        if (!asked)
            return nullptr;
        chosen = *asked;
    }
    auto document = std::make_unique<ChartDoc>(this);
    pending_ = 0;
    // On failure the document is destroyed on return, after the message has used its title.
    if (!document->Open(0, chosen.c_str())) {
        PostDocError(*document, kIdCannotOpen);
        return nullptr;
    }
    return document;
}

bool GxDocManager::CloseDocument(ChartDoc& document)
{
    return document.CanClose() && document.Close();
}

// True means the caller may go on. Yes depends on the save, so cancelling the file dialog of an
// untitled chart gives false; No goes on without saving.
bool GxDocManager::FlushDocument(ChartDoc& document)
{
    switch (static_cast<MessageAnswer>(PostDocError(document, kIdDocumentChanged))) {
    case MessageAnswer::Yes:
        return CmFileSave(document);
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

std::optional<std::string> GxDocManager::SelectDocPath(bool save, const ChartDoc* document)
{
    FileDialogRequest request;
    request.owner = UserInterface().MainWindow();
    request.kind = save ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
    request.filter = kChartFileFilter;
    request.defaultExtension = kChartFileExtension;
    if (document)
        request.initialPath = document->GetDocPath();
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    // An accepted dialog with an empty path counts as cancelled, so callers never receive an empty
    // path.
    if (!answer.accepted || answer.path.empty())
        return std::nullopt;
    return answer.path;
}
