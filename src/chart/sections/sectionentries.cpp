/*
 * Shared steps of the section code: the word that opens an entry, the seek and checks before
 * reading one, the note of its stored length, and tables large enough for a list.
 */
#include "chart/sections/sectionentries.h"

#include <limits>

void WriteEntryWord(opstream& os, int index)
{
    // The word is index + 1 in 16 bits: index 65534 gives 65535, while 65535 would wrap to 0.
    if (index < 0 || index >= std::numeric_limits<std::uint16_t>::max()) {
        os.setFail(); // the word cannot name this entry
        return;
    }
    os.writeU16(static_cast<std::uint16_t>(index + 1));
}

ipstream* OpenStoredEntry(ChartDocHeader& header, int table, int index, int* word)
{
    if (!header.SeekInputEntry(table, index))
        return nullptr;
    ipstream* is = header.GetInputStream(ChartFileInput::kSeekCurrent);
    if (!is)
        return nullptr;
    const std::uint16_t stored = is->readU16();
    if (is->fail())
        return nullptr;
    if (word)
        *word = stored;
    return is;
}

void NoteEntryRead(ChartDocHeader& header, int table, int index, ipstream& is)
{
    const StreamTable* t = header.Table(table);
    if (!t || is.fail())
        return;
    const std::int64_t start = t->Get(index);
    const std::int64_t end = is.tellg();
    // An entry that starts at 100 and was read up to 152 is noted as 52 bytes long.
    if (start > 0 && end > start)
        header.NoteStoredExtent(start, end - start);
}

StreamTable* TableOfAtLeast(ChartDocHeader& header, int table, int count)
{
    StreamTable* t = header.Table(table);
    if (!t)
        return header.NewTable(table, count);
    // Only the shortfall is added: capacity 5 and count 8 grow by 3. A larger table keeps its
    // size.
    if (t->Capacity() < count)
        return header.GrowTable(table, count - t->Capacity());
    return t;
}
