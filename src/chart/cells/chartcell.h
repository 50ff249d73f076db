#pragma once
// Chart cells: the content of one row in one column, a text cell with its entry
// list or an image cell with its picture, plus the user's highlight and the change mark of
// combining. A row's ChartCellList holds its cells by column id: the cell of column id k is
// the k-th cell.
//
// Stored form, persistent object "ChartCell", class version 4: change mark (16 bits), kind
// (16 bits), highlight (32 bits), then for an image cell the CellImage as an object by
// reference, for a text cell the entry list (chart/cells/cellentry.h). Versions 1 to 3 are
// read. Cell list form: count (16 bits), then per cell its position + 1 (16 bits) and the cell
// as an object by reference.

#include "chart/cells/cellentry.h"
#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChartModelHost;
class Column;
class ColumnList;
class ImageReference;

class ChartCell : public Streamable {
public:
    static constexpr const char* kStreamableName = "ChartCell";
    static constexpr std::uint16_t kVersion = 4;
    static constexpr int kTextCell = 0;
    static constexpr int kImageCell = 7;
    // Stored size estimate of a cell beyond its content: framing, body and its position word.
    static constexpr int kStreamOverhead = 24;
    static constexpr std::uint32_t kHighlightColor = 0x1000000;   // explicit colour, bits 0-23
    static constexpr std::uint32_t kHighlightIndexed = 0x2000000; // index in bits 0-23
    static constexpr const char* kImageEntryText = "[Image]";

    // A text cell with an empty entry list and an empty picture; not modified.
    ChartCell();
    ChartCell(const ChartCell&) = delete;
    ChartCell& operator=(const ChartCell&) = delete;

    bool IsModified() const;
    bool SetModified(bool modified);

    int GetKind() const { return kind_; }
    bool IsImageCell() const { return kind_ == kImageCell; }
    // An image cell that becomes another kind loses its picture's image.
    bool SetKind(int kind);
    // A non-null image becomes the cell's picture and the cell an image cell.
    bool SetImage(ImageReference* image);
    // False when the number is the picture's; otherwise the picture takes it (detached) and
    // the cell becomes an image cell. No modified flag is set.
    bool SetImageNumber(int number);
    // The picture's number for an image cell, -1 for a text cell.
    int GetImageNumber() const;
    // Attaches an image cell's picture to the chart's image of its number.
    void ResolveImage(ChartModelHost* host);
    CellImage& GetPicture() { return picture_; }
    const CellImage& GetPicture() const { return picture_; }

    bool SetHighlight(int value);
    int GetHighlight() const { return static_cast<int>(highlight_); }
    void SetChangeMark(int mark) { changeMark_ = mark; }
    int GetChangeMark() const { return changeMark_; }

    bool SetColumn(Column* column)
    {
        column_ = column;
        return true;
    }
    Column* GetColumn() const { return column_; }
    // Entries whose font index is negative get the owning column's default font.
    void ApplyColumnFont();

    bool HasContent() const;
    bool SameContent(const ChartCell* other) const;
    bool CopyContentFrom(const ChartCell* other);
    bool IsVisibleImageCell() const;

    CellEntryList* GetEntryList() { return entries_.get(); }
    const CellEntryList* GetEntryList() const { return entries_.get(); }
    // The entry list's entry. (The lists are vectors, so a lookup by position needs no cache of
    // the last answer, and no cache can outlive an entry removed through the list itself.)
    CellEntry* GetEntry(int index) const { return entries_->GetEntry(index); }
    // Appends an entry.
    CellEntry* AddEntry(const char* text, int fontIndex);

    int GetStreamSize() const;
    // Whether the cell (or an entry of it) was read from a form older than the one written
    // now, so that its row's stored form grows when written.
    bool HasOlderStoredForm() const;

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    bool storedOlder_ = false;
    int kind_ = kTextCell;
    std::unique_ptr<CellEntryList> entries_;
    CellImage picture_;
    std::uint32_t highlight_ = 0;
    int changeMark_ = 0;
    Column* column_ = nullptr;
    bool modified_ = false;
};

class ChartCellList {
public:
    ChartCellList() = default;
    ChartCellList(const ChartCellList&) = delete;
    ChartCellList& operator=(const ChartCellList&) = delete;

    // Appends the given cell (taken over) or a new one and returns it.
    ChartCell* AddCell(std::unique_ptr<ChartCell> cell = nullptr);
    // The cell at that position (a column id); null outside the list.
    ChartCell* GetCell(int columnId) const;
    int Count() const { return static_cast<int>(cells_.size()); }
    // Detaches the cell and returns it (delete mode 2: deletes it and returns null); null
    // when the cell is not in the list.
    std::unique_ptr<ChartCell> RemoveCell(ChartCell* cell, int deleteMode);

    bool IsModified() const;
    // Clears every cell's own flag (entries and pictures keep theirs).
    void ClearModified();
    bool HasVisibleImageCell() const;
    bool HasOlderStoredForm() const;

    void Write(opstream& os) const;
    void Read(ipstream& is);

private:
    std::vector<std::unique_ptr<ChartCell>> cells_;
};
