#pragma once
// "CSV Export Options": the separator Excel expects on the user's system, kept as
// [Preferences] CSVListSep.

#include "export/ui/exportdialog.h"

namespace Ui {
class ExportCSVDialog;
}

class ExportCSVDialog : public QDialog {
    Q_OBJECT
public:
    ExportCSVDialog(QWidget* parent, ExportTarget& target, ExportSettings settings);
    ~ExportCSVDialog() override;
    void accept() override;

private:
    std::unique_ptr<Ui::ExportCSVDialog> ui_;
    ExportTarget& target_;
    ExportSettings settings_;
};
