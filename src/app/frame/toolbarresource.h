#pragma once
// The main toolbar as data: its buttons in order with their gaps, read from
// resources/menus/toolbar.txt. A button may depend on an integer setting of the INI file.

#include <string>
#include <string_view>
#include <vector>

struct ToolbarButtonData {
    int command = 0;  // 0 for a gap
    std::string text;
    std::string ifSection; // when not empty: kept only when [ifSection] ifKey is not 0
    std::string ifKey;
};

std::vector<ToolbarButtonData> ParseToolbarResource(std::string_view text);

// The main toolbar's buttons as the settings of iniPath keep them.
std::vector<ToolbarButtonData> LoadMainToolbar(const std::string& iniPath);
