#pragma once
// Where the application hands the files it opens: the chart documents (opening a chart file,
// a working copy in place) and the import of search results. Every way a file reaches the
// program (command line, a second start, dropped files, the recent-file list, recovery)
// ends here. ChartDocumentOpener answers it with the document manager and the import driver.

#include "chart/document/chartinfo.h"

#include <memory>
#include <string>
#include <vector>

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Whether the file's content is a chart file (opened) rather than a search result
    // (imported).
    virtual bool IsChartFile(const std::string& path) = 0;
    // Whether fileName is the name of a chart working copy made with the identity's
    // temporary-file prefix.
    virtual bool IsWorkingCopyName(const std::string& fileName, const std::string& prefix) = 0;

    // Each returns true when the document was opened; a failure has been reported.
    virtual bool OpenChart(const std::string& path) = 0;
    virtual bool ImportFile(const std::string& path) = 0;
    // A working copy left by an earlier run, opened in place as an untitled chart.
    virtual bool OpenWorkingCopy(const std::string& path) = 0;

    // The New and Import commands: the import file dialog and the import of its choice.
    virtual void RunImportCommand() = 0;
    // The number of open documents (Combine needs two).
    virtual int DocumentCount() const = 0;
    // The short descriptions of the open charts in opening order, which the Combine dialog
    // lists; none without chart documents.
    virtual std::vector<std::unique_ptr<ChartInfo>> ChartSummaries() const { return {}; }
    // Sends the view notification event to the views of every open document.
    virtual void NotifyAllDocuments(int event) = 0;
    // The program is to end: each changed document asks whether to save it. False when the user
    // cancelled; the documents then stay open.
    virtual bool CanCloseAll() { return true; }
    // Closes every document without asking (after CanCloseAll agreed, or at the very end).
    virtual void CloseAll() {}
};
