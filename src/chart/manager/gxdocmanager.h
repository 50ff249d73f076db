#pragma once
// The document manager: opens, saves and closes chart documents for the application, asks
// for file names through the user-interface services (open and save dialogs, headless in
// tests) and shows the documents' failures. A document operation that fails or needs to ask
// the user stores a message string id as the pending message; the manager then shows that
// message, with the buttons and the icon of the message table, instead of its own.

#include "platform/uiservices.h"
#include "records/messageformat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartDoc;

// The manager's own string ids.
inline constexpr int kIdUnsavedTitle = 32503;      // "Unsaved": the title of a document without path
inline constexpr int kIdCannotOpen = 32504;
inline constexpr int kIdCannotClose = 32505;
inline constexpr int kIdReadErrorMessage = 32506;
inline constexpr int kIdWriteErrorMessage = 32507;
inline constexpr int kIdDocumentChanged = 32508;
inline constexpr int kIdNotChanged = 32509;
inline constexpr int kIdNoManager = 32510;
inline constexpr int kIdNoMemoryForView = 32511;
inline constexpr int kIdAlreadyLoaded = 32512;
inline constexpr int kIdSuppressManagerMessages = 31513;

// The chart file's description in the open and save dialogs.
inline constexpr const char* kChartFileFilter = "Chart file (*.chp)|*.chp|";
inline constexpr const char* kChartFileExtension = "CHP";

class GxDocManager {
public:
    GxDocManager() = default;
    GxDocManager(const GxDocManager&) = delete;
    GxDocManager& operator=(const GxDocManager&) = delete;

    // args fill the message's conversions (the working folder of the texts that name it).
    void SetPendingError(int id, std::vector<MessageArg> args = {})
    {
        pending_ = id;
        pendingArgs_ = std::move(args);
    }
    int GetPendingError() const { return pending_; }

    // Shows the pending message (or id when none is pending) captioned with the document's
    // title, with the table's buttons and icon, and returns the button chosen as its classic
    // number. A pending 31513 shows nothing, gives 0 and stays pending; otherwise the pending
    // message is cleared.
    int PostDocError(const ChartDoc& document, int id);

    // Save: the manager's own messages are held back meanwhile; a failed save is reported
    // with the document's own message. A document without path asks for one first. True
    // when the chart was saved.
    bool CmFileSave(ChartDoc& document);
    // Save As: asks for a path and saves the whole chart there.
    bool CmFileSaveAs(ChartDoc& document);
    // Opens the chart at path (asks for one when empty) into a new document; null after the
    // failure was shown.
    std::unique_ptr<ChartDoc> OpenChart(const std::string& path);
    // Closing: true when the document may go (saved, or the user chose not to save).
    bool CloseDocument(ChartDoc& document);
    // Asks the document's question whether to save it (the pending message or 32508) and does
    // what the user chose: false for Cancel or a save that failed.
    bool FlushDocument(ChartDoc& document);

    // The open or save dialog for charts; the chosen path, or nothing for Cancel.
    std::optional<std::string> SelectDocPath(bool save, const ChartDoc* document);

private:
    bool SaveUntitled(ChartDoc& document);
    int pending_ = 0;
    std::vector<MessageArg> pendingArgs_;
};
