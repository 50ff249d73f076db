#include "analysis/dialog/bibheadings.h"

#include "analysis/generic/collapsewhitespace.h"

#include <string_view>

namespace {

void AppendEntry(std::string& out, std::string_view piece)
{
    std::string entry(piece);
    for (char& c : entry)
        if (c == '\t' || c == '\r')
            c = ' ';
    CollapseWhitespace(entry);
    if (entry.empty())
        return;
    if (!out.empty())
        out += '\n';
    out += entry;
}

} // namespace

bool BibHeadingsStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    // A line break starts a heading where the host prints one per line: the next line is
    // indented by a blank or marked "*" (a major heading), or the line before ended with a
    // semicolon. Elsewhere it is the host's wrap inside a run of headings ("prevention &" /
    // "control; Humans") and stands for a blank.
    std::string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (!joined.empty()) {
            const bool ownHeading = !line.empty() && (line.front() == ' ' || line.front() == '*');
            const bool afterSemicolon = joined.find_last_not_of(" \t\r") != std::string::npos &&
                                        joined[joined.find_last_not_of(" \t\r")] == ';';
            joined += ownHeading || afterSemicolon ? '\n' : ' ';
        }
        joined += line;
        start = end + 1;
    }
    std::string out;
    start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find_first_of("\n;", start);
        if (end == std::string::npos)
            end = joined.size();
        AppendEntry(out, std::string_view(joined).substr(start, end - start));
        start = end + 1;
    }
    text = std::move(out);
    return false;
}
