#pragma once
// The questions the "St&atistics..." command asks before it counts: the column, and how its
// cells are split into values. The chart window answers them with the three statistics
// dialogs; tests answer them directly. Each returns false when the user cancelled.

#include <string>
#include <vector>

// One column the user may choose: visible, with content, and without sub-columns.
struct StatisticsColumn {
    int columnId = -1; // the position of the column's cell in every row
    std::string title;
    std::string tag;
};

// How the cells of a column other than an IPC column are split into values.
enum class StatisticsSeparator {
    kLines = 0,      // "Separate lines"
    kSpaces = 1,     // "Spaces"
    kSemicolons = 2, // "Semi-colon (;)"
    kEntireCell = 3, // "Count entire cell as one value"
};

// How much of each International Patent Classification code is counted.
enum class IpcLevel {
    kSection = 0,  // "Section (A)"
    kClass = 1,    // "Class (A01)"
    kSubclass = 2, // "Subclass (A01B)"
    kComplete = 3, // "Complete (A01B/23-000)"
};

class StatisticsDialogs {
public:
    virtual ~StatisticsDialogs() = default;
    // "Select a Column": chosen becomes the index of the chosen column in offered.
    virtual bool ChooseColumn(const std::vector<StatisticsColumn>& offered, std::size_t& chosen) = 0;
    // "Generic Statistics Options"; separator holds the start choice.
    virtual bool ChooseSeparator(StatisticsSeparator& separator) = 0;
    // "International Patent Class Options"; allCodes and level hold the start choices.
    virtual bool ChooseIpcOptions(bool& allCodes, IpcLevel& level) = 0;
};
