/*
 * Splits resource text into entry lines of tab-separated fields and reads numbers from single
 * fields. ResourceLines eats its view from the front, one line a turn, until nothing is left.
 */
#include "app/frame/resourcelines.h"

#include <charconv>

std::vector<std::vector<std::string>> ResourceLines(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its LF: for "ab", end is 2 and min(3, 2) removes just the two
        // characters.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        // Empty fields are kept and an entry has at least one field, so callers may read
        // fields[0]: "5", tab, tab, "x" gives "5", "" and "x".
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

int ResourceNumber(const std::string& field)
{
    int number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // The whole field must be a number that fits an int: "12a" and "" give 0, "-5" gives -5.
    return error == std::errc{} && end == field.data() + field.size() ? number : 0;
}
