/*
 * Turns the toolbar text into button records and then drops those whose INI condition fails.
 * Parsing only attaches the condition to a button; the settings are read when the toolbar is
 * loaded.
 */
#include "app/frame/toolbarresource.h"

#include "app/frame/resourcelines.h"
#include "platform/embeddedresources.h"
#include "platform/profile.h"

std::vector<ToolbarButtonData> ParseToolbarResource(std::string_view text)
{
    std::vector<ToolbarButtonData> buttons;
    std::string section;
    std::string key;
    for (const auto& fields : ResourceLines(text)) {
        // The condition waits for the next button, even across a separator, and is cleared once
        // that button has taken it.
        if (fields[0] == "IF" && fields.size() >= 3) {
            section = fields[1];
            key = fields[2];
        } else if (fields[0] == "SEPARATOR") {
            buttons.push_back({});
        } else if (fields.size() >= 2 && ResourceNumber(fields[0]) > 0) {
            buttons.push_back({ResourceNumber(fields[0]), fields[1], section, key});
            section.clear();
            key.clear();
        }
    }
    return buttons;
}

std::vector<ToolbarButtonData> LoadMainToolbar(const std::string& iniPath)
{
    std::vector<ToolbarButtonData> kept;
    // Gaps carry no condition, so they stay even when the buttons beside them go. A setting
    // missing from the INI file reads as 0 and drops its button.
    for (auto& button : ParseToolbarResource(EmbeddedResource("menus/toolbar.txt")))
        if (button.ifSection.empty() ||
            GetPrivateProfileInt(button.ifSection.c_str(), button.ifKey.c_str(), 0, iniPath) != 0)
            kept.push_back(std::move(button));
    return kept;
}
