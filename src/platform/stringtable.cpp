/*
 * Looks up numbered texts in the embedded files whose names begin with "strings/". The first
 * lookup makes Table read them into one map through ParseStringFile and Unescape; later lookups
 * search that map.
 */
#include "platform/stringtable.h"

#include "platform/embeddedresources.h"

#include <charconv>
#include <map>
#include <string_view>

namespace {

// Consumes a backslash together with the character after it, so two backslashes and an n give a
// backslash and an n, not a line feed. An unknown escape keeps its backslash, as does one at the
// very end.
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[++i];
            switch (n) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += n; break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

void ParseStringFile(std::string_view file, std::map<int, std::string>& table)
{
    while (!file.empty()) {
        std::size_t eol = file.find('\n');
        // For a last line without a line feed eol is npos, and substr then takes the rest.
        std::string_view line = file.substr(0, eol);
        file = eol == std::string_view::npos ? std::string_view{} : file.substr(eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        int id = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + tab, id);
        // The number must fill everything before the tab: "12x" or "12 " skips the line.
        if (ec != std::errc{} || end != line.data() + tab)
            continue;
        // emplace keeps an existing entry, so the first definition of an id wins, also across
        // files.
        table.emplace(id, Unescape(line.substr(tab + 1)));
    }
}

// The table is built once from constant embedded data and never changed afterwards.
const std::map<int, std::string>& Table()
{
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> t;
        // The list ends at an entry whose name is null.
        for (const EmbeddedFile* f = gxEmbeddedFiles; f->name; ++f) {
            std::string_view name = f->name;
            if (name.starts_with("strings/"))
                ParseStringFile({reinterpret_cast<const char*>(f->data), f->size}, t);
        }
        return t;
    }();
    return table;
}

} // namespace

std::optional<std::string> LoadResourceString(int id)
{
    auto it = Table().find(id);
    if (it == Table().end())
        return std::nullopt;
    return it->second;
}

// A caller that must tell a missing text from an empty one needs LoadResourceString.
std::string ResourceString(int id)
{
    return LoadResourceString(id).value_or(std::string{});
}
