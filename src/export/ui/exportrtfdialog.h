#pragma once
// "RTF Export Options": which records go into the RTF file (the current one, all, or a range
// of visible rows), numbered or not, each on a new page or after a rule.

#include "export/ui/exportdialog.h"

namespace Ui {
class ExportRTFDialog;
}

class ExportRTFDialog : public QDialog {
    Q_OBJECT
public:
    ExportRTFDialog(QWidget* parent, ExportTarget& target, ExportSettings settings, int currentRow);
    ~ExportRTFDialog() override;
    void accept() override;

private:
    // The range the controls give; false, after a message and with the focus on the field,
    // when a value is not valid.
    bool ReadRange(int& first, int& last);

    std::unique_ptr<Ui::ExportRTFDialog> ui_;
    ExportTarget& target_;
    ExportSettings settings_;
    int currentRow_;
};
