#pragma once
// "Generic Statistics Options": how the values of a column's cells are separated.

#include "export/statistics/statisticsdialogs.h"

#include <QDialog>

#include <memory>

namespace Ui {
class StatOptionsDialog;
}

class StatOptionsDialog : public QDialog {
    Q_OBJECT
public:
    StatOptionsDialog(QWidget* parent, StatisticsSeparator start);
    ~StatOptionsDialog() override;

    StatisticsSeparator Chosen() const;

private:
    std::unique_ptr<Ui::StatOptionsDialog> ui_;
};
