#pragma once
// Chart file container. A chart is kept in one binary file: a header (magic, version, the
// offsets of eight tables), the offset tables, and the stored objects, each reachable through
// a table entry (docs/chartfile.md). ChartDocHeader is the open chart file: its path (for an
// open chart the working copy in the user's temporary folder), an output and an input
// persistent stream on it, the version and the eight StreamTables.
//
// The file is never rewritten whole while a chart is open: a changed object is rewritten in
// place when its stored room holds it, else appended at the end with its entry moved there.
// Every write is checked; a write that failed makes the next FlushChart report failure, and
// only a save that FlushChart reported as complete commits the pictures it stored (the image
// store asks through ChartFileInput). A failed flush puts the tables back so that no entry
// names bytes that did not reach the file, and the container remembers for good that its file
// lacks changes (LostWrites): the document then saves by writing a fresh file from its model.
//
// The module also holds the working-copy name test (chartfilenames.h), copying and renaming
// (chartfilecopy.h), the magic test (ischartfile.h) and the format's numbers
// (chartfileformat.h).

#include "chart/file/chartfileformat.h"
#include "chart/file/streamtable.h"
#include "platform/pstream.h"
#include "records/images/chartfileinput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ChartInputFile;
struct ChartOutputFile;
class ChartWriteFaults;

class ChartDocHeader : public ChartFileInput {
public:
    // Where an entry's bytes went.
    enum class Placement { Failed, InPlace, Appended };

    // With a path: opens that chart file, reads its header and tables and, unless inPlace is
    // set or the file is an old chart (below version 210), works on a working copy (a path
    // that is one of the program's own working copies is used as it is). Without a path:
    // a new, empty working copy with a fresh header. Raises XGrallixException 31515 (no chart
    // magic, or a header cut short), 31521 (the file cannot be opened), 31528 (the working
    // copy's streams cannot be opened) or 31538 (a newer version).
    explicit ChartDocHeader(const char* path = nullptr, bool inPlace = false);
    // Writes the tables and closes the streams (unless suspended); never deletes the file.
    ~ChartDocHeader() override;
    ChartDocHeader(const ChartDocHeader&) = delete;
    ChartDocHeader& operator=(const ChartDocHeader&) = delete;

    const std::string& Path() const { return path_; }
    bool InPlace() const { return inPlace_; }
    // True when Path() is a working copy: made by this container, or one of the program's
    // own working copies opened in place. Only such a file may be deleted with the chart.
    bool IsWorkingCopy() const { return workingCopy_; }
    std::int32_t Version() const { return version_; }
    bool IsOldVersion() const { return version_ < kFirstImageTableVersion; }
    void SetCurrentVersion() { version_ = kChartVersion; }
    std::int64_t HeaderPosition() const { return headerPosition_; }
    // Tells one open chart file from another (the chart clipboard compares it).
    std::int64_t Stamp() const { return stamp_; }

    // Streams. Both open the streams first when the input stream is not open; unless the
    // direction is kSeekCurrent they move to the beginning or the end. Null when opening
    // failed. Before the input stream is handed out, what was written is flushed, so that it
    // reads everything written so far.
    ipstream* GetInputStream(int seekDirection) override;
    opstream* GetOutputStream(int seekDirection);
    bool OpenChartStreams();
    bool OpenChartOutput(int seekDirection);
    bool OpenChartInput();
    // Writes every present table and flushes (reopen: and opens both streams again). False
    // when a stream is missing (nothing written), when a table, an object written since the
    // last flush, or the flush itself failed, or when reopening failed. Only a true result
    // commits the save (see SaveSucceeded).
    bool FlushChart(bool reopen);
    void CloseStreams();
    void DeleteStreams();
    void SuspendStreams() { suspended_ = true; }
    void ResumeStreams() { suspended_ = false; }
    bool StreamsOpen() const;

    // Header and tables.
    bool WriteChartHeader();
    void ReadChartHeader();
    bool WriteStreamTables();
    bool WriteStreamTable(int table);
    StreamTable* Table(int table) const;
    // A new table of count entries (all 0) in the slot; null (the slot empty) when it cannot
    // be made.
    StreamTable* NewTable(int table, int count);
    // The table with count more entries (0); the table unchanged for count 0, null when the
    // slot is empty; the old table stays when the new one cannot be made.
    StreamTable* GrowTable(int table, int count);
    void ShrinkTable(int table, int count);
    void InsertTableEntry(int table, int index);
    void RemoveTableEntry(int table, int index);
    void SetTableCapacity(int table, int count);

    // Positions a stream at the offset of the entry (index -1: at the table's cursor); false,
    // with no seek, when the table is absent, the index outside it, the entry 0, the offset
    // outside the file or the stream missing.
    bool SeekOutputEntry(int table, int index);
    bool SeekInputEntry(int table, int index);

    // Stored objects. write writes an entry's whole stored form (the index word and the
    // object); it is run on a stream in memory whose positions are those of the place tried
    // (PositionedBuffer), and the bytes go into the file only when complete. They go in place
    // when the entry holds an object whose stored room takes them, else at the end of the file
    // with the entry moved there (always at the end when append is set or the entry is 0).
    // The room of an object is known from its last read or write (see NoteStoredExtent), or
    // for a framed object measured by reading it; fixedRoom gives it for objects of one fixed
    // size. The output stream is left at the end of the file. The stream write is given
    // counts as this file's save (SaveWritingTo), so that pictures written in it are pending
    // for this file.
    using EntryWriter = std::function<void(opstream&)>;
    Placement PlaceEntry(int table, int index, const EntryWriter& write, bool append,
                         std::int64_t fixedRoom = 0);
    Placement PlaceEntry(int table, int index, std::string_view bytes, bool append,
                         std::int64_t fixedRoom = 0);
    // Records that the stored object at offset takes length bytes (readers call it after
    // reading an entry), so that a longer rewrite is never put over what follows it.
    void NoteStoredExtent(std::int64_t offset, std::int64_t length);
    // Bytes to go over the file at an offset inside it (patches of stored objects that keep
    // their size, such as row headers).
    struct BytePatch {
        std::int64_t offset = 0;
        std::string bytes;
    };
    // Writes every patch; they must not overlap. Patches that lie close together go in one
    // pass: the bytes between them are read and written back unchanged, so that a run of small
    // rewrites costs a few large writes instead of a seek and a write each. False when a patch
    // lies outside the file or a write failed.
    bool WritePatches(std::vector<BytePatch> patches);
    // Rows of the file that the chart holds no list position for (a stopped load left them
    // unread): the row table written to the file lists them after the table's own entries,
    // so that the file holds every row of the chart at every moment. The table in memory
    // does not hold them.
    void SetCarriedRows(std::vector<std::int32_t> offsets) { carriedRows_ = std::move(offsets); }
    const std::vector<std::int32_t>& CarriedRows() const { return carriedRows_; }
    // Marks the save in progress as failed (a writer whose stream failed).
    void NoteWriteFailure();
    // True once a write to this file failed: the file lacks changes the chart holds, and only a
    // file written afresh holds them all again.
    bool LostWrites() const { return lostWrites_; }
    // The system's error number of the last write that failed (0 when none gave one), and its
    // text for the user ("No space left on device"), or a general one.
    int LastWriteError() const { return writeError_; }
    std::string WriteErrorText() const;
    // The seam every write of the output goes through (tests make writes fail with it); kept
    // for the streams opened from now on.
    void SetWriteFaults(std::shared_ptr<ChartWriteFaults> faults);
    const std::shared_ptr<ChartWriteFaults>& WriteFaults() const { return faults_; }

    // ChartFileInput: the save bookkeeping of the image store.
    std::uint64_t SaveWritingTo(const opstream& os) const override;
    bool SaveSucceeded(std::uint64_t save) const override;

private:
    // Where a table stands in the file and how many entries the stored one holds.
    struct TableSpot {
        std::int64_t offset = 0;
        std::int32_t room = 0;
    };

    void OpenExisting();
    void CreateNew();
    void MakeWorkingCopy();
    void ReadStreamTable(int table, ipstream& is);
    // Opens both streams when both were closed (CloseStreams); a header with an input
    // stream alone (opened in place) stays as it is.
    void ReopenClosedStreams();
    std::optional<std::int64_t> StoredRoom(int table, std::int64_t offset, std::int64_t fixedRoom);
    std::optional<std::int64_t> MeasureFramedEntry(int table, std::int64_t offset);
    bool WriteAt(std::int64_t offset, std::string_view bytes);
    std::optional<std::int64_t> AppendBytes(std::string_view bytes);
    std::optional<std::string> WriteInMemory(const EntryWriter& write, std::int64_t base);
    std::int64_t OutputEnd();
    // The input stream, with the output flushed first unless the object at offset is known
    // to lie wholly in bytes that are on disk and unchanged.
    ipstream* InputStreamFor(std::int64_t offset);
    void FlushPendingOutput();
    void DropInputBuffer();
    void NoteOutputEnd();
    void EndSave(bool succeeded);
    // After a failed flush: the output dropped, the file's real end measured, every entry that
    // names bytes which did not all reach the file put back to what it named before (0 for an
    // object that had none), and the streams opened again.
    void RecoverFromFailedFlush();
    std::int32_t LandedEntry(std::int32_t entry, std::int64_t realEnd) const;
    void CaptureWriteError();

    std::string path_;
    bool inPlace_ = false;
    bool workingCopy_ = false;
    std::unique_ptr<ChartOutputFile> output_;
    std::unique_ptr<ChartInputFile> input_;
    bool suspended_ = false;
    std::int64_t headerPosition_ = -1;
    std::int64_t fileSize_ = 0; // kept up to date by every write, so that checks need no seek
    std::int32_t version_ = kChartVersion;
    std::int64_t stamp_ = 0;
    std::array<std::unique_ptr<StreamTable>, kChartTableCount> tables_;
    std::array<TableSpot, kChartTableCount> spots_{};
    std::unordered_map<std::int64_t, std::int64_t> extents_; // stored object offset -> bytes
    bool outputPending_ = false; // written since the last flush
    std::int64_t outputAt_ = -1; // the output's position while only WriteAt moved it (the end); -1: ask
    std::int64_t flushedEnd_ = 0; // the file's end at the last flush before a read
    bool inputStale_ = true;      // since then written other than by appending
    const opstream* placing_ = nullptr; // the stream in memory PlaceEntry writes into
    bool writeFailed_ = false;   // a write of the save in progress failed
    bool lostWrites_ = false;    // a write to this file ever failed
    int writeError_ = 0;
    std::shared_ptr<ChartWriteFaults> faults_;
    std::int64_t confirmedEnd_ = 0; // every byte before it reached the file (last good flush)
    // For each object appended since the last good flush: the entry it replaced.
    std::unordered_map<std::int64_t, std::int32_t> replaced_;
    std::vector<std::int32_t> carriedRows_;
    // Saves are numbered from a random start, so that a number never names a save of
    // another chart file.
    std::uint64_t save_ = 0;
    std::uint64_t firstSave_ = 0;
    std::uint64_t lastGoodSave_ = 0;
    std::set<std::uint64_t> failedSaves_;
};
