/*
 * Translates the chart title preference between its ini text and the enum. ReadTitleDBDisplay does
 * the reading for the three Is functions, which compare its result with one value each. Nothing is
 * remembered here, so each question reads the setting again.
 */
#include "app/preferences/titledbdisplay.h"

#include "platform/profile.h"

#include <cstring>

namespace {

constexpr const char* kSection = "Preferences";
constexpr const char* kKey = "TitleDBDisplay";

} // namespace

TitleDBDisplay ReadTitleDBDisplay(const std::string& iniPath)
{
    char value[32] = {};
    // A missing key reads as "Combined", the same result as an unknown text gets below.
    GetPrivateProfileString(kSection, kKey, "Combined", value, sizeof value, iniPath);
    if (std::strcmp(value, "None") == 0)
        return TitleDBDisplay::None;
    if (std::strcmp(value, "SingleOnly") == 0)
        return TitleDBDisplay::SingleOnly;
    return TitleDBDisplay::Combined;
}

bool WriteTitleDBDisplay(TitleDBDisplay display, const std::string& iniPath)
{
    // Indexed by the enum's value, so the order must match None = 0, SingleOnly = 1, Combined = 2.
    const char* const texts[] = {"None", "SingleOnly", "Combined"};
    return WritePrivateProfileString(kSection, kKey, texts[static_cast<int>(display)], iniPath);
}

bool IsTitleDBDisplayNone(const std::string& iniPath)
{
    return ReadTitleDBDisplay(iniPath) == TitleDBDisplay::None;
}

bool IsTitleDBDisplaySingleOnly(const std::string& iniPath)
{
    return ReadTitleDBDisplay(iniPath) == TitleDBDisplay::SingleOnly;
}

bool IsTitleDBDisplayCombined(const std::string& iniPath)
{
    return ReadTitleDBDisplay(iniPath) == TitleDBDisplay::Combined;
}
