#pragma once
// "Choose Export Format" and the options dialogs it opens: HTML (for the page, Word and Excel),
// RTF and CSV. Each asks for the file through the system's save dialog, runs its export and,
// when asked to, opens the written file with the desktop (never after a failed export).

#include "export/exporttarget.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class ExportDialog;
}

// The codes of the export list's entries.
enum class ExportFormat {
    kHtml = 0,
    kExcelCsv = 1,
    kTabDelimited = 2,
    kRtf = 3,
    kVantagePointCsv = 4,
    kHtmlExcelRecords = 5,
    kHtmlExcelChart = 6,
    kHtmlWordRecords = 7,
    kHtmlWordChart = 8,
};

// Where the dialogs' settings live and what they remember while the program runs.
struct ExportSettings {
    std::string iniPath;
    ExportMemory* memory = nullptr;
};

// Help of a dialog: the program's help file when one is installed, else a message that none is.
void ShowExportHelp(QWidget* parent, int context);
// Tells the user why an export wrote nothing.
void ReportExportFailure(const std::string& problem);
// Opens a file the export has just written, when the user asked for it.
void LaunchExportedFile(const std::string& path);

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // currentRow: the caller's current row among the visible rows, from 0.
    ExportDialog(QWidget* parent, ExportTarget& target, ExportSettings settings, int currentRow);
    ~ExportDialog() override;

    // Runs the chosen entry's export or options dialog; closes when it ran to its end.
    void accept() override;

private:
    bool RunDirect(ExportFormat format);

    std::unique_ptr<Ui::ExportDialog> ui_;
    ExportTarget& target_;
    ExportSettings settings_;
    int currentRow_;
};
