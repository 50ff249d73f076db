#pragma once
// Small writers of the stored forms of cell entries, pictures and cells, for versions this
// program no longer writes and for inputs no writer makes.

#include "storedbytes.h"

#include <optional>
#include <string>
#include <vector>

// A CellEntry object of the given version (1 has no justification).
inline StoredBytes OldEntry(std::uint16_t version, const std::optional<std::string>& text,
                            int font, int justify = 0)
{
    StoredBytes b;
    b.Begin("CellEntry", version);
    if (text)
        b.Str(*text);
    else
        b.NoStr();
    b.U16(static_cast<std::uint16_t>(font));
    if (version > 1)
        b.U16(static_cast<std::uint16_t>(justify));
    return b.End();
}

// An entry list of the given entry objects.
inline StoredBytes EntryList(const std::vector<StoredBytes>& entries)
{
    StoredBytes b;
    b.U16(static_cast<std::uint16_t>(entries.size()));
    std::uint16_t position = 0;
    for (const StoredBytes& e : entries)
        b.U16(++position).Append(e);
    return b;
}

// A ChartCell object of the given version around its content (an entry list or a CellImage
// object).
inline StoredBytes OldCell(std::uint16_t version, int changeMark, int kind, std::uint32_t highlight,
                           const StoredBytes& content)
{
    StoredBytes b;
    b.Begin("ChartCell", version);
    if (version > 1)
        b.U16(static_cast<std::uint16_t>(changeMark));
    if (version > 2)
        b.U16(static_cast<std::uint16_t>(kind));
    if (version > 3)
        b.U32(highlight);
    return b.Append(content).End();
}

inline StoredBytes PictureObject(int number)
{
    StoredBytes b;
    return b.Begin("CellImage", 1).U16(static_cast<std::uint16_t>(number)).End();
}

inline StoredBytes CellList(const std::vector<StoredBytes>& cells)
{
    StoredBytes b;
    b.U16(static_cast<std::uint16_t>(cells.size()));
    std::uint16_t position = 0;
    for (const StoredBytes& c : cells)
        b.U16(++position).Append(c);
    return b;
}
