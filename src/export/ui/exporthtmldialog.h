#pragma once
// "HTML Export Options": the page's header link, style sheet, the chart table's splitting,
// links and highlights, and whether the records follow the table. The Word and Excel forms
// are the same page under another file name; they keep the records option of their own kind.

#include "export/html/htmlexportinfo.h"
#include "export/html/htmlstyle.h"
#include "export/ui/exportdialog.h"

#include <optional>

namespace Ui {
class ExportHTMLDialog;
}

class ExportHTMLDialog : public QDialog {
    Q_OBJECT
public:
    ExportHTMLDialog(QWidget* parent, ExportTarget& target, ExportSettings settings,
                     ExportFormat format);
    ~ExportHTMLDialog() override;
    void accept() override;

    // The key prefix of the format: "HTML", "Word" or "Excel".
    static const char* PrefixOf(ExportFormat format);

private:
    void UpdateEnabling();
    void PickLinkFile();
    void TakeOptionsFromControls();

    std::unique_ptr<Ui::ExportHTMLDialog> ui_;
    ExportTarget& target_;
    ExportSettings settings_;
    ExportFormat format_;
    HTMLExportInfo options_;
    // The records option as stored, when this kind of export forces its own.
    std::optional<bool> storedIncludeRecords_;
    HTMLStyleList styles_;
    bool hasImages_ = false;
};
