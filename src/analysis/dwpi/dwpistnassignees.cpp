// "WPIDS:PA": DWPI assignees as the hosts write them, the Derwent assignee code in
// parentheses before or after the name: "(NORD-N) NORDPHARM AG", "SHARP KK (SHAF)"; a name
// without a code is kept.

#include "analysis/generic/collapsewhitespace.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/stepargument.h"

#include <vector>

bool WpidsPaStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    const bool formFeeds = ArgumentBeginsWith(arg, "Q");
    std::vector<std::string> names;
    std::vector<std::string> codes;
    for (const std::string& line : dwpi::NonEmptyLines(text, formFeeds)) {
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(')');
        if (open == std::string::npos) {
            // An assignee the host gives no code is still an assignee.
            std::string name = line;
            CollapseWhitespace(name);
            if (!name.empty())
                names.push_back(std::move(name));
            continue;
        }
        const bool closed = close != std::string::npos && close > open;
        if (!closed && !(close == std::string::npos && open > 0))
            continue;
        std::string code = closed ? line.substr(open + 1, close - open - 1) : line.substr(open + 1);
        std::string name = line.substr(0, open) + (closed ? line.substr(close + 1) : std::string());
        CollapseWhitespace(code);
        CollapseWhitespace(name);
        if (!name.empty())
            names.push_back(name);
        if (!code.empty())
            codes.push_back(code);
    }
    dwpi::AddItemIfNotEmpty(record, "PAX", dwpi::Join(codes, "\n"));
    text = dwpi::Join(names, "\n");
    return false;
}
