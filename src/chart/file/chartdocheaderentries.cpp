#include "chart/file/chartdocheader.h"

#include "chart/file/chartinputfile.h"
#include "chart/file/chartoutputfile.h"
#include "chart/file/positionedbuffer.h"

#include <algorithm>
#include <limits>
#include <ostream>

// Placing stored objects: in place when they fit the room of what is stored there, else at
// the end of the file. An object read in an older, shorter form and written in its current
// one must never run over the object stored after it.

namespace {

constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kBufferedPiece = 1000;

int ResolveIndex(const StreamTable& table, int index)
{
    return index == StreamTable::kCursorIndex ? table.Cursor() : index;
}

bool Holds(const StreamTable& table, int index)
{
    return index >= 0 && index < table.Capacity();
}

} // namespace

bool ChartDocHeader::WriteAt(std::int64_t offset, std::string_view bytes)
{
    const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
    if (!output_ || offset <= 0 || end > kMaxOffset) {
        NoteWriteFailure();
        return false;
    }
    opstream& os = output_->os;
    // The stream is known to stand at the end of the file when only this function moved it:
    // an append then needs no seek, and so no flush of the file's buffer for every entry.
    const bool positionKnown = outputAt_ >= 0;
    if (outputAt_ != offset)
        os.seekp(offset);
    // The file's buffer keeps a write of less than a kilobyte and passes a longer one to the
    // system at once, a call for every entry: entries are handed over in pieces, so that they
    // reach the disk in the buffer's large writes.
    for (std::size_t at = 0; at < bytes.size(); at += kBufferedPiece)
        os.writeBytes(bytes.data() + at, std::min(kBufferedPiece, bytes.size() - at));
    outputPending_ = true;
    if (offset < fileSize_)
        inputStale_ = true; // bytes the input may hold in its buffer were overwritten
    if (positionKnown && end >= fileSize_) {
        outputAt_ = end;
    } else {
        output_->file.seekp(0, std::ios::end);
        outputAt_ = -1;
    }
    if (!os.good() || !output_->file.good()) {
        outputAt_ = -1;
        NoteWriteFailure();
        return false;
    }
    fileSize_ = std::max(fileSize_, end);
    return true;
}

std::optional<std::int64_t> ChartDocHeader::AppendBytes(std::string_view bytes)
{
    const std::int64_t at = OutputEnd();
    if (at <= 0) {
        NoteWriteFailure();
        return std::nullopt;
    }
    if (!WriteAt(at, bytes))
        return std::nullopt;
    return at;
}

std::int64_t ChartDocHeader::OutputEnd()
{
    if (!output_)
        return -1;
    if (outputAt_ >= 0)
        return outputAt_;
    output_->file.seekp(0, std::ios::end);
    const std::int64_t end = output_->os.tellp();
    if (end > 0) {
        outputAt_ = end;
        fileSize_ = std::max(fileSize_, end);
    }
    return end;
}

std::optional<std::string> ChartDocHeader::WriteInMemory(const EntryWriter& write, std::int64_t base)
{
    PositionedBuffer buffer(base);
    std::ostream out(&buffer);
    opstream os(out);
    placing_ = &os;
    try {
        write(os);
    } catch (...) {
        placing_ = nullptr;
        throw;
    }
    placing_ = nullptr;
    if (!os.good())
        return std::nullopt;
    return buffer.TakeBytes();
}

ChartDocHeader::Placement ChartDocHeader::PlaceEntry(int table, int index, std::string_view bytes,
                                                     bool append, std::int64_t fixedRoom)
{
    return PlaceEntry(table, index, [bytes](opstream& os) { os.writeBytes(bytes.data(), bytes.size()); },
                      append, fixedRoom);
}

ChartDocHeader::Placement ChartDocHeader::PlaceEntry(int table, int index, const EntryWriter& write,
                                                     bool append, std::int64_t fixedRoom)
{
    ReopenClosedStreams();
    StreamTable* t = Table(table);
    const int at = t ? ResolveIndex(*t, index) : -1;
    if (!t || !Holds(*t, at) || !output_) {
        NoteWriteFailure();
        return Placement::Failed;
    }
    const std::int64_t stored = t->Get(at);
    if (!append && stored > 0) {
        const std::optional<std::string> bytes = WriteInMemory(write, stored);
        if (!bytes) {
            NoteWriteFailure();
            return Placement::Failed;
        }
        const std::optional<std::int64_t> room = StoredRoom(table, stored, fixedRoom);
        if (room && *room >= static_cast<std::int64_t>(bytes->size())) {
            if (!WriteAt(stored, *bytes))
                return Placement::Failed;
            return Placement::InPlace; // the room stays what it was
        }
    }
    // Written again for the end of the file: what the object recorded of its own positions
    // must be those of where it goes.
    const std::int64_t end = OutputEnd();
    const std::optional<std::string> bytes = end > 0 ? WriteInMemory(write, end) : std::nullopt;
    if (!bytes || AppendBytes(*bytes) != end) {
        NoteWriteFailure();
        return Placement::Failed;
    }
    replaced_[end] = stored;
    t->Set(static_cast<std::int32_t>(end), at);
    extents_[end] = static_cast<std::int64_t>(bytes->size());
    return Placement::Appended;
}

void ChartDocHeader::NoteStoredExtent(std::int64_t offset, std::int64_t length)
{
    if (offset <= 0 || length <= 0)
        return;
    std::int64_t& room = extents_[offset];
    room = std::max(room, length);
}

std::optional<std::int64_t> ChartDocHeader::StoredRoom(int table, std::int64_t offset, std::int64_t fixedRoom)
{
    if (fixedRoom > 0)
        return fixedRoom;
    const auto known = extents_.find(offset);
    if (known != extents_.end())
        return known->second;
    const std::optional<std::int64_t> measured = MeasureFramedEntry(table, offset);
    if (measured)
        extents_[offset] = *measured;
    return measured;
}

std::optional<std::int64_t> ChartDocHeader::MeasureFramedEntry(int table, std::int64_t offset)
{
    // The index word (none in the document section), then one object by reference: its class
    // name tells which class reads it. An entry of several objects measures as its first, too
    // small a room, so that it goes to the end.
    ipstream* is = GetInputStream(kSeekCurrent);
    if (!is || offset >= fileSize_)
        return std::nullopt;
    is->clear();
    is->seekg(offset);
    if (table != kDocumentTable)
        is->readU16();
    const std::int64_t framed = is->tellg();
    const std::uint16_t nameLength = is->readU16();
    std::string name(std::min<std::size_t>(nameLength, kMaxStreamableNameLength), '\0');
    if (is->fail() || nameLength == 0 || nameLength > kMaxStreamableNameLength
        || is->readBytes(name.data(), name.size()) != name.size()) {
        is->clear();
        return std::nullopt;
    }
    std::unique_ptr<Streamable> scratch = StreamableRegistry::Instance().Create(name);
    if (!scratch) {
        is->clear();
        return std::nullopt;
    }
    is->seekg(framed);
    std::optional<std::int64_t> length;
    try {
        is->readObject(*scratch);
        length = is->tellg() - offset;
    } catch (const XStreamError&) {
        // Unreadable: its room is unknown, and the object goes to the end.
    }
    is->clear();
    return length;
}

bool ChartDocHeader::SeekOutputEntry(int table, int index)
{
    ReopenClosedStreams();
    const StreamTable* t = Table(table);
    if (!t || !output_)
        return false;
    const std::int32_t entry = t->Get(index);
    if (entry <= 0 || entry >= fileSize_)
        return false;
    output_->os.seekp(entry);
    outputAt_ = -1;
    outputPending_ = true;
    inputStale_ = true;
    return output_->os.good();
}

bool ChartDocHeader::SeekInputEntry(int table, int index)
{
    const StreamTable* t = Table(table);
    if (!t)
        return false;
    const std::int32_t entry = t->Get(index);
    if (entry <= 0)
        return false;
    ipstream* is = InputStreamFor(entry);
    if (!is || entry >= fileSize_)
        return false;
    // Each object is read from a fresh start: a damaged one before it must not stop it.
    is->clear();
    is->seekg(entry);
    return !is->fail();
}

bool ChartDocHeader::WritePatches(std::vector<BytePatch> patches)
{
    // Patches closer together than this are written with the bytes between them.
    constexpr std::int64_t kWindow = 64 * 1024;
    ReopenClosedStreams();
    std::sort(patches.begin(), patches.end(),
              [](const BytePatch& a, const BytePatch& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const BytePatch& p = patches[i];
        const std::int64_t end = p.offset + static_cast<std::int64_t>(p.bytes.size());
        const std::int64_t previousEnd = i > 0 ? patches[i - 1].offset + static_cast<std::int64_t>(patches[i - 1].bytes.size()) : 0;
        if (p.offset <= 0 || end > fileSize_ || p.offset < previousEnd) {
            NoteWriteFailure();
            return false;
        }
    }
    bool ok = true;
    std::string window;
    for (std::size_t first = 0; first < patches.size();) {
        const std::int64_t start = patches[first].offset;
        std::size_t last = first;
        std::int64_t end = start + static_cast<std::int64_t>(patches[first].bytes.size());
        while (last + 1 < patches.size()) {
            const BytePatch& next = patches[last + 1];
            const std::int64_t nextEnd = next.offset + static_cast<std::int64_t>(next.bytes.size());
            if (nextEnd - start > kWindow)
                break;
            end = nextEnd;
            ++last;
        }
        bool read = last == first;
        if (!read) {
            // The window as it stands on disk, pending writes flushed first.
            FlushPendingOutput();
            window.resize(static_cast<std::size_t>(end - start));
            if (input_) {
                ipstream& is = input_->is;
                is.clear();
                is.seekg(start);
                try {
                    read = is.readBytes(window.data(), window.size()) == window.size() && !is.fail();
                } catch (const std::exception&) {
                    read = false;
                }
                is.clear();
            }
        }
        if (read && last > first) {
            for (std::size_t i = first; i <= last; ++i)
                window.replace(static_cast<std::size_t>(patches[i].offset - start), patches[i].bytes.size(),
                               patches[i].bytes);
            ok = WriteAt(start, window) && ok;
        } else {
            // One patch, or a window that could not be read: each patch on its own.
            for (std::size_t i = first; i <= last; ++i)
                ok = WriteAt(patches[i].offset, patches[i].bytes) && ok;
        }
        first = last + 1;
    }
    return ok;
}

ipstream* ChartDocHeader::InputStreamFor(std::int64_t offset)
{
    if (!input_)
        OpenChartStreams();
    if (!input_)
        return nullptr;
    // A chart being built reads its records back while it appends rows: an object that lies
    // wholly in what was on disk at the last flush, with nothing but appends since, is read
    // without flushing the appended bytes first.
    const auto extent = extents_.find(offset);
    const bool onDisk = !inputStale_ && extent != extents_.end() && offset + extent->second <= flushedEnd_;
    if (!onDisk)
        FlushPendingOutput();
    return &input_->is;
}
