#pragma once
// The chart window's popup menus: the control bar's menu (1101) and the grid's menus, one for
// each kind of place a right click lands on (1100 + the grid's context kind, which adds 256
// inside a multi-cell selection). Their items send the chart window's command ids.

#include <string>
#include <vector>

class CommandTarget;
class QMenu;
class QWidget;

struct PopupItem {
    int command = 0;                 // 0: a submenu (items) or, without items, a separator
    std::string text;                // "&Find...\tCtrl+F": the shortcut shown after the tab
    std::vector<PopupItem> items;
};

inline constexpr int kControlBarMenu = 1101;

// The items of menu resource id; empty for an id that names no menu.
const std::vector<PopupItem>& ChartPopupItems(int resource);
// The menu of a grid context kind.
inline int ChartPopupResource(int contextKind) { return 1100 + contextKind; }

// A menu of items whose entries run their commands through target (enabled by its enablers).
// The caller owns the menu.
QMenu* BuildChartPopup(const std::vector<PopupItem>& items, CommandTarget& target, QWidget* parent);
