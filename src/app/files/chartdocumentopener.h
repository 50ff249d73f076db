#pragma once
// The program's document opener: every chart the application opens becomes a chart document
// (ChartDoc, through the document manager) shown in a chart window in its own MDI child, and
// every other file is imported into a new chart that opens the same way. The opener keeps
// the open charts with their windows; closing a window closes its chart with the save
// question, and the program's exit asks each changed chart once. A chart file that is open
// already (named again from the recent files, File Open, a drop or a second start) is not
// opened a second time: its window is activated.
//
// Each open chart's working copy is held locked while the chart is open, so that a second
// running program neither offers it for recovery nor deletes it; a working copy that another
// program holds is not recovered here either.

#include "app/files/documentopener.h"
#include "app/files/framesideviews.h"
#include "chart/import/importchoices.h"
#include "chart/import/newchartopener.h"
#include "chart/manager/gxdocmanager.h"
#include "export/exporttarget.h"
#include "platform/uniquefd.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ChartDoc;
class ChartViewWindow;
class DBDefinitionMap;
class GxMainFrame;

class ChartDocumentOpener : public DocumentOpener, public NewChartOpener {
public:
    // frame answers the main window the charts open in (null: none yet). choices: the import's
    // questions (null: every import goes on without template).
    explicit ChartDocumentOpener(std::function<GxMainFrame*()> frame,
                                 std::unique_ptr<ImportChoices> choices = nullptr);
    ~ChartDocumentOpener() override;

    bool IsChartFile(const std::string& path) override;
    bool IsWorkingCopyName(const std::string& fileName, const std::string& prefix) override;
    bool OpenChart(const std::string& path) override;
    bool ImportFile(const std::string& path) override;
    bool OpenWorkingCopy(const std::string& path) override;
    void RunImportCommand() override;
    int DocumentCount() const override { return static_cast<int>(charts_.size()); }
    std::vector<std::unique_ptr<ChartInfo>> ChartSummaries() const override;
    void NotifyAllDocuments(int event) override;
    bool CanCloseAll() override;
    void CloseAll() override;

    // NewChartOpener: the chart an import built, opened in place as an untitled chart.
    bool OpenNewChart(const std::filesystem::path& path) override;

    // Told the path of each chart with a file when its window closes (the recent-file list).
    void SetClosedChartSink(std::function<void(const std::string&)> sink) { recentFile_ = std::move(sink); }

    // The definition index imports use (null: the program's own, DBDefinitionMap::Instance);
    // it must outlive the opener.
    void SetDefinitionIndex(const DBDefinitionMap* index) { index_ = index; }

    GxDocManager& Manager() { return manager_; }
    // The open charts' windows in opening order.
    std::vector<ChartViewWindow*> Windows() const;

private:
    struct OpenDocument {
        // Released last: the document deletes its working copy first.
        UniqueFd lock;
        std::unique_ptr<ChartDoc> document;
        QPointer<ChartViewWindow> window;
        QPointer<QWidget> frame;
    };

    // Brings the window of the open chart whose file is path forward; false when none is.
    bool ActivateOpenChart(const std::string& path);
    bool Show(std::unique_ptr<ChartDoc> document, UniqueFd lock);
    bool CloseChart(ChartDoc* document);
    void Forget(ChartDoc* document);

    std::function<GxMainFrame*()> frame_;
    std::function<void(const std::string&)> recentFile_;
    std::unique_ptr<ImportChoices> choices_;
    FrameSideViews sideViews_;
    const DBDefinitionMap* index_ = nullptr;
    GxDocManager manager_;
    ExportMemory exportMemory_;
    // The records and picture windows of the charts' windows.
    std::vector<std::unique_ptr<OpenDocument>> charts_;
};

// Claims the working copy at path for this program: true with the lock held in lock, false
// when another program holds it (or it cannot be opened). Held shared, so that this program's
// own further opens of the file are never refused.
bool ClaimWorkingCopy(const std::string& path, UniqueFd& lock);
