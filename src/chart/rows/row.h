#pragma once
// Rows: one record of the chart, or a row the user added: the key of its record
// in the chart file, its database, status, visibility, a user-set publisher URL and its cells,
// one per column (cell k belongs to the column of column id k). The chart's RowList holds all
// rows, hidden ones included, in display order. Rows, cells and entries are held in vectors:
// a lookup by position is direct, so the model keeps none of the last-answer caches that a
// walk along a linked list would need (and none can outlive an element removed).
//
// Stored form, persistent object "Row", class version 4 (numbers little-endian): record key
// (32 bits), database index, image number, flags (bit 0 visible, bits 1 and 2 the further
// flags), second flags (bit 0 group start), status, first and second further word (16 bits
// each), user URL (stream string), then the cell list (chart/cells/chartcell.h). Versions 1 to
// 3 are read.
//
// A user row's database index of -1 is stored as 0xFFFF and reads back as -1 (kNoDatabase),
// never as an index that could name a database; DatabaseFor gives null for it.

#include "chart/cells/chartcell.h"
#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartModelHost;
class ColumnList;
class DBInfoList;
class DBInformation;
class ImageReference;
class PatentNumberKey;
class TagDoc;

class Row : public Streamable {
public:
    static constexpr const char* kStreamableName = "Row";
    static constexpr std::uint16_t kVersion = 4;
    static constexpr int kGrowthAppendAnew = 999;
    static constexpr int kNoDatabase = -1;
    static constexpr std::uint16_t kStoredNoDatabase = 0xFFFF;

    // Visible, status 1, record key 0, database index 0, image number 0, further words -1, no
    // URL, growth 0, no cells.
    Row();
    ~Row() override;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    bool IsModified() const;
    bool SetModified(bool modified);
    int GetGrowth() const { return growth_; }
    void SetGrowth(int growth);
    void AddGrowth(int delta);
    // After the section writer appended the row anew: the counter is 0 again, 999 included.
    void ClearGrowth() { growth_ = 0; }

    int GetRecordKey() const { return static_cast<int>(recordKey_); }
    bool SetRecordKey(int key);
    int GetDatabaseIndex() const { return dbIndex_; }
    // Any negative index is kept as kNoDatabase.
    void SetDatabaseIndex(int index) { dbIndex_ = index < 0 ? kNoDatabase : index; }
    int GetImageNumber() const { return imageNumber_; }
    void SetImageNumber(int number) { imageNumber_ = number; }
    int GetStatus() const { return status_; }
    void SetStatus(int status) { status_ = status; }
    bool IsVisible() const { return visible_; }
    bool SetVisible(bool visible);
    bool GetFurtherFlag1() const { return further1_; }
    bool GetFurtherFlag2() const { return further2_; }
    void SetFurtherFlags(bool first, bool second) { further1_ = first, further2_ = second; }
    bool IsGroupStart() const { return groupStart_; }
    void SetGroupStart(bool start) { groupStart_ = start; }
    int GetFurtherWord1() const { return furtherWord1_; }
    int GetFurtherWord2() const { return furtherWord2_; }
    void SetFurtherWords(int first, int second) { furtherWord1_ = first, furtherWord2_ = second; }
    int GetDisplayNumber() const { return displayNumber_; }
    void SetDisplayNumber(int number) { displayNumber_ = number; }
    bool IsHeaderOnly() const { return headerOnly_; }
    void SetHeaderOnly(bool headerOnly) { headerOnly_ = headerOnly; }
    DBInformation* GetDatabase() const { return database_; }
    void SetDatabase(DBInformation* database) { database_ = database; }
    int GetWorkingValue(int which) const { return working_[which & 1]; }
    void SetWorkingValue(int which, int value) { working_[which & 1] = value; }
    // The stream positions of the stored cells (start and end), known once the row was read
    // or written in full; -1 before.
    std::int64_t GetStoredCellsStart() const { return cellsStart_; }
    std::int64_t GetStoredCellsEnd() const { return cellsEnd_; }

    // The status table's text ("Unknown" for codes it lacks).
    const char* GetStatusText() const;
    // The first line of the first entry of the cell for column id 0; shared buffer.
    const char* GetTitle() const;

    // The user URL as stored: empty when none, else "-" and the URL.
    const std::string& GetStoredUrl() const { return userUrl_; }
    bool SetPublisherUrl(const std::string& url);
    // Drops the user's own URL, so that the record's URL shows again; true when there was one.
    bool ClearPublisherUrl();
    // The user URL when one is stored (possibly empty), else the record's URL read once
    // through the host; null when there is none.
    const char* GetPublisherUrl(ChartModelHost* host);

    PatentNumberKey* GetDrugNameKey() const { return drugNameKey_.get(); }
    void SetDrugNameKey(const char* text);

    ChartCellList* GetCells() { return cells_.get(); }
    const ChartCellList* GetCells() const { return cells_.get(); }
    int GetCellCount() const { return cells_->Count(); }
    ChartCell* GetCell(int columnId) const;
    CellEntry* GetCellEntry(int columnId, int entryIndex) const;
    ChartCell* AddCell(std::unique_ptr<ChartCell> cell);
    std::unique_ptr<ChartCell> RemoveCell(ChartCell* cell, int deleteMode);
    bool AddTextCell(const char* text);
    bool AddImageCell(ImageReference* image);
    int CreateCells(const TagDoc* record, ColumnList* columns);
    void AttachColumns(ChartModelHost* host, ColumnList* columns);
    bool HasVisibleImageCell() const { return cells_->HasVisibleImageCell(); }
    bool CopyHeaderFrom(const Row* other);

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    // With the header-only flag set the cells are not written: the stream moves to the end of
    // the stored cells. A header that would not end where the stored cells begin (a header
    // of another size, or a row whose stored cells are unknown) is not written over them:
    // the stream fails instead. The header-only flag is cleared afterwards.
    void Write(opstream& os) const override;
    // Reads versions 1 to 4 (XStreamError for corrupt bytes); a row stored in an older (shorter) form, or with cells of an
    // older form, gets a growth counter of at least 1 so that its next write appends it.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    std::uint32_t recordKey_ = 0;
    int dbIndex_ = 0;
    int imageNumber_ = 0;
    bool visible_ = true;
    bool further1_ = false;
    bool further2_ = false;
    bool groupStart_ = false;
    int status_ = 1;
    int furtherWord1_ = -1;
    int furtherWord2_ = -1;
    std::string userUrl_;
    std::unique_ptr<ChartCellList> cells_;
    bool modified_ = false;
    int growth_ = 0;
    mutable std::int64_t cellsStart_ = -1;
    mutable std::int64_t cellsEnd_ = -1;
    mutable bool headerOnly_ = false;
    int displayNumber_ = 0;
    std::unique_ptr<PatentNumberKey> drugNameKey_;
    DBInformation* database_ = nullptr;
    std::string recordUrl_;
    bool recordUrlRead_ = false;
    int working_[2] = {0, 0};
};

// The database a row's database index names in the list; null for kNoDatabase and for any
// index outside the list.
DBInformation* DatabaseFor(const DBInfoList& databases, const Row& row);

class RowList {
public:
    RowList() = default;
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;

    Row* AddRow(std::unique_ptr<Row> row);
    Row* InsertRow(int index, std::unique_ptr<Row> row);
    int Count() const { return static_cast<int>(rows_.size()); }
    Row* GetRow(int index) const;
    ChartCell* GetCell(int rowIndex, int columnId) const;
    CellEntry* GetCellEntry(int rowIndex, int columnId, int entryIndex) const;
    std::unique_ptr<Row> RemoveRow(Row* row, int deleteMode);
    // Puts the rows in the given order, which must hold every row of the list once; false,
    // changing nothing, for any other list.
    bool Reorder(const std::vector<Row*>& order);
    void Flush();
    int CountVisible() const;
    int NumberRows();

private:
    std::vector<std::unique_ptr<Row>> rows_;
};
