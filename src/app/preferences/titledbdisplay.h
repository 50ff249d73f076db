#pragma once
// The chart-title preference: whether database names appear in chart titles, kept in
// [Preferences] TitleDBDisplay as "None", "SingleOnly" or "Combined" (the default). The
// chart document's title composer asks it.

#include <string>

enum class TitleDBDisplay { None = 0, SingleOnly = 1, Combined = 2 };

// Exactly "None" or "SingleOnly" (case-sensitive); anything else is Combined.
TitleDBDisplay ReadTitleDBDisplay(const std::string& iniPath);
bool WriteTitleDBDisplay(TitleDBDisplay display, const std::string& iniPath);

bool IsTitleDBDisplayNone(const std::string& iniPath);
bool IsTitleDBDisplaySingleOnly(const std::string& iniPath);
bool IsTitleDBDisplayCombined(const std::string& iniPath);
