#include "chart/sections/rowsection.h"

#include "chart/rows/row.h"
#include "chart/sections/sectionentries.h"

#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace {
using Placement = ChartDocHeader::Placement;

// Takes the bytes a header-only row writes, at the file offsets they would have, so that the
// row can check that its header ends where its stored cells begin before anything reaches the
// file. After the header the row jumps past its stored cells and the object's end marker
// follows there: each run of bytes written is kept with its offset.
class HeaderBuffer : public std::streambuf {
public:
    explicit HeaderBuffer(std::int64_t base) : at_(base) {}
    std::vector<ChartDocHeader::BytePatch> TakeRuns() { return std::move(runs_); }

protected:
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        if (runs_.empty() || runs_.back().offset + static_cast<std::int64_t>(runs_.back().bytes.size()) != at_)
            runs_.push_back(ChartDocHeader::BytePatch{at_, {}});
        runs_.back().bytes.append(data, static_cast<std::size_t>(count));
        at_ += count;
        return count;
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        if (dir == std::ios_base::cur)
            return seekpos(at_ + offset, std::ios_base::out);
        if (dir == std::ios_base::beg)
            return seekpos(offset, std::ios_base::out);
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode) override
    {
        at_ = position;
        return position;
    }

private:
    std::int64_t at_;
    std::vector<ChartDocHeader::BytePatch> runs_;
};

// The row's header as it goes over the stored row at offset (with the end marker after the
// stored cells), or nothing when the row refuses (its header would not end where its stored
// cells begin).
std::optional<std::vector<ChartDocHeader::BytePatch>> RenderHeader(Row& row, int index, std::int64_t offset)
{
    HeaderBuffer buffer(offset);
    std::ostream out(&buffer);
    opstream os(out);
    WriteEntryWord(os, index);
    row.SetHeaderOnly(true);
    os.writeObject(row);
    row.SetHeaderOnly(false);
    if (!os.good())
        return std::nullopt;
    return buffer.TakeRuns();
}

Placement PlaceRow(ChartDocHeader& header, Row& row, int index, bool append)
{
    return header.PlaceEntry(kRowTable, index, [&](opstream& os) {
        WriteEntryWord(os, index);
        os.writeObject(row);
    }, append);
}
} // namespace

bool WriteAllRows(ChartDocHeader& header, RowList& rows)
{
    if (!NewRowTable(header, rows.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        ok = AppendRow(header, *row, i) && ok;
        row->SetModified(false);
    }
    return ok;
}

bool NewRowTable(ChartDocHeader& header, int count)
{
    return header.NewTable(kRowTable, count) != nullptr;
}

bool AppendRow(ChartDocHeader& header, Row& row, int index)
{
    if (PlaceRow(header, row, index, true) != Placement::Appended)
        return false;
    row.ClearGrowth();
    return true;
}

namespace {
// Where the whole row went: in place when it fits, else appended.
Placement StoreRow(ChartDocHeader& header, Row& row, int index)
{
    const Placement placed = PlaceRow(header, row, index, row.GetGrowth() > 0);
    if (placed == Placement::Appended)
        row.ClearGrowth();
    return placed;
}
} // namespace

bool WriteRow(ChartDocHeader& header, Row& row, int index)
{
    return StoreRow(header, row, index) == Placement::Appended;
}

namespace {
// The header of the stored row at index as it goes over it, or nothing when the row has no
// stored form or refuses (its header would not end where its stored cells begin).
std::optional<std::vector<ChartDocHeader::BytePatch>> HeaderPatch(ChartDocHeader& header, Row& row, int index)
{
    const StreamTable* table = header.Table(kRowTable);
    const std::int64_t stored = table && index >= 0 && index < table->Capacity() ? table->Get(index) : 0;
    if (stored <= 0)
        return std::nullopt;
    return RenderHeader(row, index, stored);
}
} // namespace

bool WriteRowHeader(ChartDocHeader& header, Row& row, int index)
{
    // The header goes over the stored row only when it ends exactly where the stored cells
    // begin (the row finds its cells by their file positions). A header that grew, or a row
    // whose stored cells it does not know, is written whole instead: a refused header must
    // neither touch the stored bytes nor leave the row unwritten.
    if (std::optional<std::vector<ChartDocHeader::BytePatch>> patch = HeaderPatch(header, row, index))
        return header.WritePatches(std::move(*patch));
    return StoreRow(header, row, index) != Placement::Failed;
}

bool WriteRows(ChartDocHeader& header, RowList& rows, bool all, bool headersOnly)
{
    if (!TableOfAtLeast(header, kRowTable, rows.Count()))
        return false;
    bool ok = true;
    // Headers are gathered and written together, so that a sort's many small rewrites reach
    // the file in a few large writes; rows written whole go first.
    std::vector<ChartDocHeader::BytePatch> patches;
    std::vector<Row*> patched;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        if (!all && !row->IsModified())
            continue;
        if (headersOnly) {
            if (std::optional<std::vector<ChartDocHeader::BytePatch>> patch = HeaderPatch(header, *row, i)) {
                for (ChartDocHeader::BytePatch& run : *patch)
                    patches.push_back(std::move(run));
                patched.push_back(row);
                continue;
            }
        }
        // A row that did not reach the file stays modified, so the next write tries it again.
        const bool written = StoreRow(header, *row, i) != Placement::Failed;
        if (written)
            row->SetModified(false);
        ok = written && ok;
    }
    if (!patches.empty()) {
        const bool written = header.WritePatches(std::move(patches));
        if (written)
            for (Row* row : patched)
                row->SetModified(false);
        ok = written && ok;
    }
    return ok;
}

int GetRowCount(ChartDocHeader& header)
{
    const StreamTable* t = header.Table(kRowTable);
    return t ? t->Capacity() : 0;
}

StoredRow ReadRow(ChartDocHeader& header, int index)
{
    StoredRow stored;
    ipstream* is = OpenStoredEntry(header, kRowTable, index, &stored.word);
    if (!is)
        return stored;
    stored.row = std::make_unique<Row>();
    try {
        is->readObject(*stored.row);
        stored.complete = true;
        NoteEntryRead(header, kRowTable, index, *is);
    } catch (const XStreamError&) {
        // Kept as far as it was read; the loader mends what is missing.
    }
    return stored;
}
