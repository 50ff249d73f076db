#pragma once
// The accelerator table (100) as data: keys in Qt's key-sequence notation and the commands
// they give, read from resources/menus/accelerators.txt.

#include <string>
#include <string_view>
#include <vector>

struct AcceleratorData {
    std::string key; // "Shift+Del"
    int command = 0;
};

// The entries of text; a line without a key or a command number is dropped.
std::vector<AcceleratorData> ParseAcceleratorTable(std::string_view text);

// Accelerator table 100.
std::vector<AcceleratorData> LoadAcceleratorTable();
