/*
 * Converts grids of clipboard text into the chart's Windows-1252 bytes and keeps a second grid
 * with the number of characters each value lost. UTF-8 and code page 850 input both go through a
 * QString and then QStringToCp1252; they differ only in the decoding step handed to Values. Text
 * already in the chart's code page skips the conversion and gets zero counts.
 */
#include "view/clipboard/outsidetext.h"

#include "platform/text.h"

#include <QString>

#include <array>

namespace {

// Code page 850, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Adds a row to both grids for each input row, even an empty one, so that an index into values is
// good for replaced too. The counter handed to convert starts at 0 for every value, so one cell's
// count never runs into the next.
template <typename Convert>
OutsideValues Values(const TextGrid& grid, Convert convert)
{
    OutsideValues out;
    out.values.reserve(grid.size());
    out.replaced.reserve(grid.size());
    for (const auto& row : grid) {
        auto& values = out.values.emplace_back();
        auto& counts = out.replaced.emplace_back();
        values.reserve(row.size());
        counts.reserve(row.size());
        for (const std::string& value : row) {
            std::size_t replaced = 0;
            values.push_back(convert(value, replaced));
            counts.push_back(replaced);
        }
    }
    return out;
}

} // namespace

std::size_t OutsideValues::Replaced(std::size_t row, std::size_t column) const
{
    // The row is tested first, since replaced[row] may be read only once the row is known to
    // exist. A place outside the grid counts as nothing replaced.
    if (row >= replaced.size() || column >= replaced[row].size())
        return 0;
    return replaced[row][column];
}

std::string ChartTextFromUtf8(std::string_view utf8, std::size_t& replaced)
{
    // Qt's decoder gives one replacement character for each malformed sequence; that character
    // has no byte in the code page, so it is counted like any other.
    return QStringToCp1252(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), replaced);
}

std::string ChartTextFromCp850(std::string_view bytes, std::size_t& replaced)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test below
        // 0x80. As unsigned char, 0x80 takes table element 0 and 0xFF element 127.
        const auto byte = static_cast<unsigned char>(c);
        text += QChar(byte < 0x80 ? static_cast<char16_t>(byte) : kCp850High[byte - 0x80]);
    }
    return QStringToCp1252(text, replaced);
}

std::string CellLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a CR LF pair, so that the pair gives one LF. CR CR LF gives two, and
            // a CR at the very end of the text gives one.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

OutsideValues ValuesFromUtf8(const TextGrid& utf8)
{
    return Values(utf8, [](const std::string& value, std::size_t& replaced) { return ChartTextFromUtf8(value, replaced); });
}

OutsideValues ValuesFromCp850(const TextGrid& cp850)
{
    return Values(cp850, [](const std::string& value, std::size_t& replaced) { return ChartTextFromCp850(value, replaced); });
}

OutsideValues ValuesAsTheyAre(TextGrid cp1252)
{
    OutsideValues out;
    // The counts are sized from the rows before the grid is moved away into out.values.
    for (const auto& row : cp1252)
        out.replaced.emplace_back(row.size(), 0);
    out.values = std::move(cp1252);
    return out;
}
