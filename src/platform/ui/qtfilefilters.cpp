/*
 * Scans the filter text from left to right and adds one Qt name filter for each pair, in the order
 * of the pairs, which AskForFile relies on to find the chosen entry's position.
 */
#include "platform/ui/qtfilefilters.h"

#include "platform/text.h"

#include <QString>

QStringList QtNameFilters(const std::string& filter)
{
    QStringList filters;
    std::size_t at = 0;
    while (at < filter.size()) {
        // A last description with no bar after it has no patterns and is dropped.
        const std::size_t bar = filter.find('|', at);
        if (bar == std::string::npos)
            break;
        const std::size_t end = filter.find('|', bar + 1);
        std::string description = filter.substr(at, bar - at);
        const std::string pattern =
            filter.substr(bar + 1, (end == std::string::npos ? filter.size() : end) - bar - 1);
        if (const std::size_t open = description.find(" ("); open != std::string::npos)
            description.erase(open);
        std::string patterns;
        std::size_t from = 0;
        while (from <= pattern.size()) {
            // After the last semicolon find returns npos, which min turns into the pattern's size;
            // from then becomes size + 1 and ends the loop.
            const std::size_t semicolon = std::min(pattern.find(';', from), pattern.size());
            std::string one = pattern.substr(from, semicolon - from);
            if (one == "*.*")
                one = "*";
            if (!one.empty()) {
                if (!patterns.empty())
                    patterns += ' ';
                patterns += one;
            }
            from = semicolon + 1;
        }
        filters << Cp1252ToQString(description + " (" + patterns + ")");
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return filters;
}
