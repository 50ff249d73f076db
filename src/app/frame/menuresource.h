#pragma once
// The main menu as data: the popups of the menu bar and their items, read from
// resources/menus/mainmenu.txt (compiled into the program).

#include <string>
#include <string_view>
#include <vector>

struct MenuItemData {
    int command = 0;     // 0 for a separator
    std::string text;    // "&Save\tCtrl+S": the accelerator shown after the tab
};

struct MenuPopupData {
    std::string text;
    std::vector<MenuItemData> items;
};

// The popups described by text; an item or separator before the first popup is dropped, as is
// a line of an unknown kind.
std::vector<MenuPopupData> ParseMenuResource(std::string_view text);

// Menu 100, the main menu.
std::vector<MenuPopupData> LoadMainMenu();
