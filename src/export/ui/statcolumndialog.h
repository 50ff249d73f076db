#pragma once
// "Select a Column" of the statistics command: the titles of the columns that can be counted,
// sorted; OK is enabled only while one is selected, and a double click chooses it at once.

#include "export/statistics/statisticsdialogs.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class StatColumnDialog;
}

class StatColumnDialog : public QDialog {
    Q_OBJECT
public:
    StatColumnDialog(QWidget* parent, const std::vector<StatisticsColumn>& offered);
    ~StatColumnDialog() override;

    // The index in offered of the selected column; -1 when none is selected.
    int Chosen() const;
    // Selects the column at that index of offered (for a caller that knows the last choice).
    void Select(std::size_t index);

private:
    void UpdateOk();

    std::unique_ptr<Ui::StatColumnDialog> ui_;
};
