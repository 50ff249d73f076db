#pragma once
// "International Patent Class Options": the main code or all codes, and the level of detail
// at which the codes of an IPC column are counted.

#include "export/statistics/statisticsdialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class StatIPCDialog;
}

class StatIPCDialog : public QDialog {
    Q_OBJECT
public:
    StatIPCDialog(QWidget* parent, bool allCodes, IpcLevel level);
    ~StatIPCDialog() override;

    bool AllCodes() const;
    IpcLevel Level() const;

private:
    std::unique_ptr<Ui::StatIPCDialog> ui_;
};
