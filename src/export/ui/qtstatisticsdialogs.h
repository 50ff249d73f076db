#pragma once
// The statistics command's questions answered by its three dialogs, modal over the chart
// window.

#include "export/statistics/statisticsdialogs.h"

class QWidget;

class QtStatisticsDialogs : public StatisticsDialogs {
public:
    explicit QtStatisticsDialogs(QWidget* parent) : parent_(parent) {}

    bool ChooseColumn(const std::vector<StatisticsColumn>& offered, std::size_t& chosen) override;
    bool ChooseSeparator(StatisticsSeparator& separator) override;
    bool ChooseIpcOptions(bool& allCodes, IpcLevel& level) override;

private:
    QWidget* parent_;
};
