/*
 * Turns the lines of the menu text into popups with their items in one pass. The last popup read
 * is the open one, and items and separators join it until the next POPUP line.
 */
#include "app/frame/menuresource.h"

#include "app/frame/resourcelines.h"
#include "platform/embeddedresources.h"

namespace {

// "\t" in the data stands for the tab between an item's text and its accelerator.
std::string UnescapeTab(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by t is replaced; any other backslash, including one at the
        // end, is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::vector<MenuPopupData> ParseMenuResource(std::string_view text)
{
    std::vector<MenuPopupData> popups;
    for (const auto& fields : ResourceLines(text)) {
        const std::string& kind = fields[0];
        if (kind == "POPUP" && fields.size() >= 2) {
            popups.push_back({UnescapeTab(fields[1]), {}});
        } else if (popups.empty()) {
            continue;
        } else if (kind == "SEPARATOR") {
            // The default item has command 0, which marks a separator; that is why an ITEM line
            // needs a number above 0.
            popups.back().items.push_back({});
        } else if (kind == "ITEM" && fields.size() >= 3 && ResourceNumber(fields[1]) > 0) {
            popups.back().items.push_back({ResourceNumber(fields[1]), UnescapeTab(fields[2])});
        }
    }
    return popups;
}

std::vector<MenuPopupData> LoadMainMenu()
{
    return ParseMenuResource(EmbeddedResource("menus/mainmenu.txt"));
}
