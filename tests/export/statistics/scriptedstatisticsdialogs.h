#pragma once
// The statistics questions answered by a script: the column chosen by its title (none:
// Cancel), and the options given or cancelled. What each question was shown is kept.

#include "export/statistics/statisticsdialogs.h"

#include <optional>
#include <string>
#include <vector>

class ScriptedStatisticsDialogs : public StatisticsDialogs {
public:
    bool ChooseColumn(const std::vector<StatisticsColumn>& offered, std::size_t& chosen) override
    {
        offeredTitles.clear();
        for (const StatisticsColumn& column : offered)
            offeredTitles.push_back(column.title);
        for (std::size_t i = 0; column && i < offered.size(); ++i) {
            if (offered[i].title == *column) {
                chosen = i;
                return true;
            }
        }
        return false;
    }
    bool ChooseSeparator(StatisticsSeparator& chosen) override
    {
        ++separatorAsked;
        startSeparator = chosen;
        if (!separator)
            return false;
        chosen = *separator;
        return true;
    }
    bool ChooseIpcOptions(bool& all, IpcLevel& chosenLevel) override
    {
        ++ipcAsked;
        startAllCodes = all;
        startLevel = chosenLevel;
        if (!level)
            return false;
        all = allCodes;
        chosenLevel = *level;
        return true;
    }

    // The script.
    std::optional<std::string> column;
    std::optional<StatisticsSeparator> separator = StatisticsSeparator::kLines;
    bool allCodes = true;
    std::optional<IpcLevel> level = IpcLevel::kSubclass;
    // What was shown.
    std::vector<std::string> offeredTitles;
    int separatorAsked = 0;
    int ipcAsked = 0;
    StatisticsSeparator startSeparator = StatisticsSeparator::kEntireCell;
    bool startAllCodes = false;
    IpcLevel startLevel = IpcLevel::kComplete;
};
