#pragma once
// The application object of the running program: it builds the main window, recovers the
// working copies an earlier run left behind, makes the process-wide indexes and registries
// in their fixed order, reads the command-line switches, opens the file arguments and loads
// the recent-file list; on closing it tears the indexes down again and keeps the recent-file
// list. It answers the application's own commands (New/Import, Combine, About, help, the
// option dialogs, the recent files) and the files dropped on the main window or handed over
// by a second start.
//
// The order of start-up is relied upon: the INI path before anything reads settings, the
// main window before recovery asks its question, the definition index before files are
// opened, and the -I switch acts only on what is read after it. Each step is noted in
// LifecycleSteps() as it is made and as it is torn down.

#include "app/files/documentopener.h"
#include "app/files/recentfilelist.h"
#include "app/frame/commandtable.h"
#include "platform/gxapp.h"

#include <memory>
#include <string>
#include <vector>

class GxMainFrame;
class QWidget;

class GxApplication : public gxApp {
public:
    // identity null: the program's own; opener null: the placeholder of a build without
    // chart documents.
    GxApplication(std::string programDirectory, std::unique_ptr<Identity> identity = nullptr,
                  std::unique_ptr<DocumentOpener> opener = nullptr);
    // Deletes the main window and rewrites [ChartHistory] from the recent-file list.
    ~GxApplication() override;

    // The process-wide application when it is a GxApplication.
    static GxApplication* Instance();

    // Start-up from the program's arguments (args[0] the program). Raises
    // std::runtime_error when no main window can be made.
    void InitInstance(const std::vector<std::string>& args);
    // Whether the application may close; when it may, the indexes are torn down.
    bool CanClose();

    GxMainFrame* MainFrame() const { return frame_.get(); }
    DocumentOpener& Opener() { return *opener_; }
    const CommandTable& Commands() const { return commands_; }

    // Opens each file: a missing file is reported, a chart file opened as a document and
    // anything else imported; one failure does not stop the rest.
    void OpenFileList(const std::vector<std::string>& paths);
    // The files of a second start: the main window comes to the front, then they open.
    void OpenHandedOverFiles(const std::vector<std::string>& paths);

    // Called by a chart view when it closes on its file.
    void AddRecentFile(const std::string& path);
    const RecentFileList& RecentFiles() const { return recentFiles_; }
    void RebuildRecentFileMenu();
    void CmRecentFile(int command);

    // Every start-up and shut-down step in the order it was made.
    const std::vector<std::string>& LifecycleSteps() const { return steps_; }

private:
    void InitMainWindow();
    void RecoverTempFiles();
    void SetHelpFilePath();
    void BuildIndexes();
    void ReadSwitches(const std::vector<std::string>& args, std::vector<std::string>& files);
    void AddDebugMenuItems();
    void RegisterCommands();
    void OpenOneFile(const std::string& path);
    void ReportBuildError(const char* text);
    void ReportFailure(const std::string& what);
    void RunModal(QWidget& dialog);
    void Note(std::string step) { steps_.push_back(std::move(step)); }

    std::unique_ptr<DocumentOpener> opener_;
    CommandTable commands_;
    std::unique_ptr<GxMainFrame> frame_;
    RecentFileList recentFiles_;
    bool recentFilesLoaded_ = false;
    bool tornDown_ = false;
    std::vector<std::string> steps_;
};
