/*
 * Builds the whole CSV text in memory, the heading first and then the counts in the list's order,
 * with every line ended by CR LF.
 */
#include "export/statistics/statisticsfile.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// The quotes are written even around an empty field; a"b comes out as "a""b".
void AppendQuoted(std::string& out, const std::string& field)
{
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string StatisticsCsvText(const std::string& title, const CountList& counts, const std::string& separator)
{
    std::string out;
    AppendQuoted(out, title);
    out += separator;
    AppendQuoted(out, "Count");
    out += kLineEnd;
    for (const CountElement& element : counts.Elements()) {
        AppendQuoted(out, element.value);
        out += separator;
        AppendQuoted(out, std::to_string(element.count));
        out += kLineEnd;
    }
    return out;
}
