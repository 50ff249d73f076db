/*
 * Reads and rewrites one field of a table kept as plain text, its lines divided by line feeds and
 * its fields by tabs. Both methods take the text apart with Split; Replace changes one part and
 * joins the parts again, so the other fields come back unchanged. No state is kept between calls.
 */
#include "view/cellsearch/subtablefield.h"

#include <algorithm>
#include <vector>

namespace {

// Returns one part more than there are separators, empty parts included, so an empty text gives
// one empty part.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return parts;
}

} // namespace

std::string SubTableField::Read(std::string_view cellText, int subColumns, int line, int field)
{
    const auto lines = Split(cellText, '\n');
    if (line < 0 || field < 0 || field >= subColumns || line >= static_cast<int>(lines.size()))
        return {};
    std::string_view text = lines[static_cast<std::size_t>(line)];
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    const auto fields = Split(text, '\t');
    return field < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(field)] : std::string();
}

std::string SubTableField::Replace(std::string_view cellText, int subColumns, int line, int field, std::string_view newText)
{
    std::string value(newText);
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    auto lines = cellText.empty() ? std::vector<std::string>{std::string()} : Split(cellText, '\n');
    line = std::max(line, 0);
    // Unlike Read, which answers a field out of range with an empty string, this moves it to the
    // nearest valid one: with 3 sub-columns, field 7 becomes 2.
    field = std::clamp(field, 0, std::max(subColumns - 1, 0));
    if (static_cast<int>(lines.size()) <= line)
        lines.resize(static_cast<std::size_t>(line) + 1);
    // Taken after the resize, which can move the strings.
    std::string& text = lines[static_cast<std::size_t>(line)];
    // The carriage return belongs to the line's end; left in place it would stand before a newly
    // added field.
    const bool carriageReturn = !text.empty() && text.back() == '\r';
    if (carriageReturn)
        text.pop_back();
    auto fields = Split(text, '\t');
    if (static_cast<int>(fields.size()) <= field)
        fields.resize(static_cast<std::size_t>(field) + 1);
    fields[static_cast<std::size_t>(field)] = value;
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i)
        joined += (i ? "\t" : "") + fields[i];
    text = joined + (carriageReturn ? "\r" : "");
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i)
        result += (i ? "\n" : "") + lines[i];
    return result;
}
