/*
 * Moves the chart header and its offset tables between the file and memory. Reading takes the
 * header slot by slot, with a detour to the table each slot names, and fills tables_ and spots_.
 * Writing puts a table over its stored copy when spots_ says it fits, else at the end of the file,
 * and then points its header slot at it; headerPosition_ must be set by then, since slots are
 * found from it. The functions that resize or edit a table change memory alone, so the file learns
 * of it at the next WriteStreamTable.
 */
#include "chart/file/chartdocheader.h"

#include "chart/file/chartinputfile.h"
#include "chart/file/chartoutputfile.h"
#include "platform/xgrallixexception.h"

#include <algorithm>
#include <limits>
#include <vector>

// The header and the offset tables (docs/chartfile.md).

namespace {

constexpr int kIdNotChartFile = 31515;
constexpr int kIdNewerVersion = 31538;

[[noreturn]] void Throw(int id)
{
    throw XGrallixException(id, "-unknown-", "-unknown-");
}

// The tables whose slots a file of that version has.
int SlotCount(std::int32_t version)
{
    if (version >= kFirstImageTableVersion)
        return kChartTableCount;
    if (version >= kFirstDatabaseTableVersion)
        return kCarriedTable + 1;
    return kFontTable + 1;
}

void Put32(std::string& out, std::int32_t v)
{
    // Shifting the unsigned value gives the low byte first, for negative numbers too: 300 goes out
    // as 2C 01 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(u >> (8 * i)));
}

std::int32_t Get32(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more
    // shifted by 24 would overflow a signed int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
                                     | static_cast<std::uint32_t>(p[2]) << 16
                                     | static_cast<std::uint32_t>(p[3]) << 24);
}

bool ValidTable(int table)
{
    return table >= 0 && table < kChartTableCount;
}

} // namespace

bool ChartDocHeader::WriteChartHeader()
{
    if (!output_)
        return false;
    opstream& os = output_->os;
    headerPosition_ = os.tellp();
    version_ = kChartVersion;
    std::string bytes(kChartMagic);
    Put32(bytes, version_);
    for (int i = 0; i < kChartTableCount; ++i)
        Put32(bytes, 0);
    // With every slot written as 0 no stored table is reachable, so the remembered spots are
    // dropped and the next write of each table appends it.
    spots_ = {};
    os.writeBytes(bytes.data(), bytes.size());
    outputPending_ = true;
    // These bytes bypassed WriteAt, so the tracked output position no longer holds; -1 makes
    // OutputEnd ask the stream.
    outputAt_ = -1;
    inputStale_ = true;
    if (!os.good() || headerPosition_ < 0) {
        NoteWriteFailure();
        return false;
    }
    fileSize_ = std::max<std::int64_t>(fileSize_, headerPosition_ + kChartHeaderSize);
    return true;
}

void ChartDocHeader::ReadChartHeader()
{
    if (!input_)
        Throw(kIdNotChartFile);
    ipstream& is = input_->is;
    char magic[4] = {};
    if (is.readBytes(magic, sizeof magic) != sizeof magic || !IsChartMagic(std::string_view(magic, 4)))
        Throw(kIdNotChartFile);
    const std::int32_t version = is.readI32();
    if (is.fail())
        Throw(kIdNotChartFile);
    // Refused before version_ or the tables change, so the state held until now survives the
    // exception.
    if (version > kChartVersion)
        Throw(kIdNewerVersion);
    version_ = version;
    for (auto& table : tables_)
        table.reset();
    spots_ = {};
    extents_.clear();
    const int slots = SlotCount(version_);
    for (int t = 0; t < slots; ++t)
        ReadStreamTable(t, is);
}

void ChartDocHeader::ReadStreamTable(int table, ipstream& is)
{
    const std::int32_t offset = is.readI32();
    if (is.fail())
        Throw(kIdNotChartFile); // the header is cut short
    if (offset == 0)
        return;
    // Reading the table moves the stream away from the header; each path below must come back
    // here, or the next slot would be read from the wrong place.
    const std::int64_t next = is.tellg();
    // A table that lies outside the file, or whose count is more than the file can hold, is
    // damaged: it stays absent, and the load reports what is missing.
    if (offset < 0 || offset > fileSize_ - 4) {
        is.seekg(next);
        return;
    }
    is.seekg(offset);
    const std::int32_t count = is.readI32();
    const std::int64_t after = static_cast<std::int64_t>(offset) + 4;
    // The count is checked before memory is reserved for it. In a file of 1000 bytes, a table at
    // 900 has its entries from 904, so a count above 24 is refused.
    if (is.fail() || count < 0 || static_cast<std::int64_t>(count) * 4 > fileSize_ - after) {
        is.clear();
        is.seekg(next);
        return;
    }
    std::vector<unsigned char> raw(static_cast<std::size_t>(count) * 4);
    if (is.readBytes(raw.data(), raw.size()) == raw.size()) {
        StreamTable* made = NewTable(table, count);
        if (made) {
            for (int i = 0; i < count; ++i)
                made->Set(Get32(raw.data() + 4 * static_cast<std::size_t>(i)), i);
            // Recorded only for a table read whole; otherwise the spot stays 0 and a later write
            // appends instead of overwriting.
            spots_[static_cast<std::size_t>(table)] = {offset, count};
        }
    }
    is.clear();
    is.seekg(next);
}

bool ChartDocHeader::WriteStreamTables()
{
    bool ok = true;
    // The call stands before ok, so a failed table does not keep the later ones from being
    // written.
    for (int t = 0; t < kChartTableCount; ++t)
        ok = WriteStreamTable(t) && ok;
    return ok;
}

bool ChartDocHeader::WriteStreamTable(int table)
{
    if (!ValidTable(table))
        return false;
    const StreamTable* t = tables_[static_cast<std::size_t>(table)].get();
    if (!t)
        return true; // an absent table keeps whatever its slot holds
    // An older header has no slot for this table: what lies there belongs to other data.
    if (table >= SlotCount(version_)) {
        NoteWriteFailure();
        return false;
    }
    // The row table on disk also lists the carried rows after the chart's own.
    const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>& tail = table == kRowTable ? carriedRows_ : none;
    const std::int32_t count = t->Capacity() + static_cast<std::int32_t>(tail.size());
    std::string bytes;
    bytes.reserve(4 + 4 * static_cast<std::size_t>(count));
    Put32(bytes, count);
    for (std::int32_t entry : t->Entries())
        Put32(bytes, entry);
    for (std::int32_t entry : tail)
        Put32(bytes, entry);
    TableSpot& spot = spots_[static_cast<std::size_t>(table)];
    // A smaller table written in place leaves room as it was: with room 100 and 80 entries now, it
    // can grow back to 100 without moving.
    if (spot.offset != 0 && spot.room >= count) {
        if (!WriteAt(spot.offset, bytes))
            return false;
    } else {
        const std::optional<std::int64_t> at = AppendBytes(bytes);
        if (!at)
            return false;
        spot = {*at, count};
    }
    std::string slot;
    Put32(slot, static_cast<std::int32_t>(spot.offset));
    // The slots follow 4 bytes of magic and 4 of version, so table 2 has its slot 16 bytes after
    // headerPosition_. It is written last, so that the header never names an appended table whose
    // own write was refused.
    return WriteAt(headerPosition_ + 8 + 4 * table, slot);
}

StreamTable* ChartDocHeader::Table(int table) const
{
    return ValidTable(table) ? tables_[static_cast<std::size_t>(table)].get() : nullptr;
}

StreamTable* ChartDocHeader::NewTable(int table, int count)
{
    if (!ValidTable(table))
        return nullptr;
    auto& slot = tables_[static_cast<std::size_t>(table)];
    // The old table goes first, so a failure leaves the slot empty, and pointers obtained earlier
    // from Table are invalid either way.
    slot.reset();
    try {
        slot = std::make_unique<StreamTable>(count);
    } catch (const std::exception&) {
        slot.reset();
    }
    return slot.get();
}

StreamTable* ChartDocHeader::GrowTable(int table, int count)
{
    StreamTable* t = Table(table);
    if (!t || count <= 0)
        return t;
    auto& slot = tables_[static_cast<std::size_t>(table)];
    try {
        // The larger copy is complete before the slot lets go of the old table, so an exception
        // loses nothing. On success t dangles, which is why the slot is read again for the result.
        slot = std::make_unique<StreamTable>(t->Grown(count));
    } catch (const std::exception&) {
        // The old table stays.
    }
    return slot.get();
}

void ChartDocHeader::ShrinkTable(int table, int count)
{
    if (StreamTable* t = Table(table))
        t->Shrink(count);
}

void ChartDocHeader::InsertTableEntry(int table, int index)
{
    StreamTable* t = Table(table);
    if (!t || index < 0)
        return;
    auto& slot = tables_[static_cast<std::size_t>(table)];
    try {
        slot = std::make_unique<StreamTable>(t->Inserted(index));
    } catch (const std::exception&) {
        // The old table stays.
    }
}

void ChartDocHeader::RemoveTableEntry(int table, int index)
{
    if (StreamTable* t = Table(table))
        t->RemoveAt(index);
}

void ChartDocHeader::SetTableCapacity(int table, int count)
{
    StreamTable* t = Table(table);
    if (!t)
        return;
    // A negative count is taken as 0: from capacity 10, a count of 4 removes 6 entries and a count
    // of -3 removes all 10.
    if (count > t->Capacity())
        GrowTable(table, count - t->Capacity());
    else
        t->Shrink(t->Capacity() - std::max(0, count));
}
