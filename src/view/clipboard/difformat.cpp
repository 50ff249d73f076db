/*
 * Turns a TextGrid into DIF text and back. Writing pads each row to the width of the widest one,
 * because the header names a single column count for the whole block. Reading moves one Lines
 * cursor through the text: it skips to the DATA line, then takes lines in pairs of type and value,
 * and StringValue draws further lines from the same cursor when a quoted text runs on. The cursor
 * must therefore stand on a type line whenever a new pair begins.
 */
#include "view/clipboard/difformat.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kEnd = "\r\n";

void Item(std::string& out, const char* topic, int number, const char* value)
{
    out += topic;
    out += kEnd;
    out += "0," + std::to_string(number) + kEnd;
    out += value;
    out += kEnd;
}

std::string Quoted(const std::string& value)
{
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The text's lines without their line ends.
class Lines {
public:
    // Holds only a view, as do the lines handed out, so the text must outlive them.
    explicit Lines(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The next line without its line end; the line end itself in *end.
    std::string_view Next(std::string_view* end = nullptr)
    {
        const std::size_t start = pos_;
        std::size_t stop = start;
        while (stop < text_.size() && text_[stop] != '\n' && text_[stop] != '\r')
            ++stop;
        std::size_t after = stop;
        // CR LF counts as one line end: in "a\r\nb" stop is 1 and after is 3, so the next line is
        // "b".
        if (after < text_.size())
            after += (text_[after] == '\r' && after + 1 < text_.size() && text_[after + 1] == '\n') ? 2 : 1;
        if (end)
            *end = text_.substr(stop, after - stop);
        pos_ = after;
        return text_.substr(start, stop - start);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A string value from its first line on: a quoted value takes further lines until its quotes
// close; the outer quotes go, doubled quotes become one, line ends inside become LF.
std::string StringValue(std::string_view first, Lines& lines)
{
    if (!StartsWith(first, "\""))
        return std::string(first);
    std::string raw(first);
    auto quotes = static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '"'));
    // An odd count means the quotes are still open, since a doubled quote adds two. The text's end
    // also stops the loop, and what was gathered so far is the value.
    while (quotes % 2 == 1 && !lines.AtEnd()) {
        const std::string_view next = lines.Next();
        raw += '\n';
        raw += next;
        quotes += static_cast<std::size_t>(std::count(next.begin(), next.end(), '"'));
    }
    std::string value;
    // A last quote is dropped only if it is not also the first one; a lone quote gives an empty
    // value.
    const std::size_t close = raw.size() > 1 && raw.back() == '"' ? raw.size() - 1 : raw.size();
    for (std::size_t i = 1; i < close; ++i) {
        if (raw[i] == '"' && i + 1 < close && raw[i + 1] == '"')
            ++i;
        value += raw[i];
    }
    return value;
}

} // namespace

std::string WriteDif(const TextGrid& grid)
{
    std::string out;
    Item(out, "TABLE", 1, "\"\"");
    Item(out, "VECTORS", GridColumns(grid), "\"\"");
    Item(out, "TUPLES", static_cast<int>(grid.size()), "\"\"");
    Item(out, "DATA", 0, "\"\"");
    const std::size_t columns = static_cast<std::size_t>(GridColumns(grid));
    for (const auto& row : grid) {
        out += std::string("-1,0") + kEnd + "BOT" + kEnd;
        for (std::size_t c = 0; c < columns; ++c)
            out += std::string("1,0") + kEnd + Quoted(c < row.size() ? row[c] : std::string()) + kEnd;
    }
    out += std::string("-1,0") + kEnd + "EOD" + kEnd;
    return out;
}

std::optional<TextGrid> ReadDif(std::string_view text)
{
    Lines lines(text);
    bool data = false;
    // Stops just past the DATA line itself, so its two remaining lines form the first pair of the
    // loop below and are dropped there, as no tuple is open yet.
    while (!lines.AtEnd() && !data)
        data = StartsWith(lines.Next(), "DATA");
    if (!data)
        return std::nullopt;
    TextGrid grid;
    bool inTuple = false;
    while (!lines.AtEnd()) {
        const std::string_view type = lines.Next();
        if (lines.AtEnd() && type.empty())
            break;
        const std::string_view value = lines.Next();
        if (StartsWith(type, "-1,")) {
            if (StartsWith(value, "EOD"))
                break;
            if (StartsWith(value, "BOT")) {
                grid.emplace_back();
                inTuple = true;
            }
            continue;
        }
        if (!inTuple)
            continue; // the header's own items after DATA
        // The number stands in the type line and is kept as written: "0,12.5" gives "12.5". Its
        // value line has been read but is not used.
        if (StartsWith(type, "0,"))
            grid.back().emplace_back(type.substr(2));
        else if (StartsWith(type, "1,"))
            grid.back().push_back(StringValue(value, lines));
    }
    // Tuples without a single value count as no block, too.
    if (grid.empty() || GridColumns(grid) == 0)
        return std::nullopt;
    return grid;
}
