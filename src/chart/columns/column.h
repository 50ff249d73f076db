#pragma once
// Columns: one field of the chart, its tag, header title, width, visibility,
// sorting and, for table fields, its sub-columns. The chart's ColumnList is in display order;
// each column's column id is the position of its cell in every row, fixed when it is made.
// ColumnSpec is the definition a column is made from.
//
// Stored form, persistent object "Column", class version 4: tag, title (stream strings), field
// word, width, sort type (signed), sort rank, column id, flags (bit 0 visible, bit 8 the
// further flag, bit 9 link full text), display kind, note (stream string), occurrence count,
// extra word, has-sub-columns (1 or 0), then when 1 the sub-column list: count, then per
// column its position + 1 and the column as an object by reference. All numbers 16 bits
// little-endian. Versions 1 to 3 are read.

#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ColumnList;
class DBInformation;
class RowList;

// The definition from which a column is made.
struct ColumnSpec {
    // The header title; for a table field the title, "\n", then widths and sub-titles
    // alternating, separated by "\t".
    std::string title;
    std::string tag;
    std::optional<std::string> note;
    int width = 0;
    int sortType = 1;
    int visible = 1;
    int sortRank = 0;
    int displayKind = 0;
};

class Column : public Streamable {
public:
    static constexpr const char* kStreamableName = "Column";
    static constexpr std::uint16_t kVersion = 4;
    static constexpr int kGrowthAppendAnew = 999;

    // No tag or title, width 0, sort type 1, sort rank 0, column id 0, visible, default font
    // index -1; not modified.
    Column();
    // A column made from a definition (a new column counts as modified).
    Column(const ColumnSpec& spec, int columnId, int fieldWord);
    ~Column() override;
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;

    // --- Stored members ---
    const char* GetTag() const { return tag_ ? tag_->c_str() : nullptr; }
    const char* GetTitle() const { return title_ ? title_->c_str() : nullptr; }
    const char* GetNote() const { return note_ ? note_->c_str() : nullptr; }
    int GetFieldWord() const { return fieldWord_; }
    int GetWidth() const { return width_; }
    int GetSortType() const { return sortType_; }
    int GetSortRank() const { return sortRank_; }
    int GetColumnId() const { return columnId_; }
    bool IsVisible() const { return visible_; }
    bool GetFurtherFlag() const { return furtherFlag_; }
    bool GetLinkFullText() const { return linkFullText_; }
    int GetDisplayKind() const { return displayKind_; }
    int GetOccurrences() const { return occurrences_; }
    int GetExtraWord() const { return extraWord_; }
    ColumnList* GetSubColumns() const { return subColumns_.get(); }

    // Setters: true and modified when the value changed (texts compared with SafeStrcmp).
    bool SetTag(const char* tag);
    bool SetTitle(const char* title);
    bool SetNote(const char* note);
    bool SetWidth(int width);
    bool SetSortType(int type);
    bool SetSortRank(int rank);
    bool SetColumnId(int id);
    bool SetVisible(bool visible);
    bool SetLinkFullText(bool link);
    bool SetExtraWord(int word);
    bool SetDisplayKind(int kind);
    bool SetOccurrences(int count);
    void IncrementOccurrences();
    void DecrementOccurrences();

    bool IsModified() const { return modified_; }
    bool SetModified(bool modified) { return modified_ = modified; }
    int GetGrowth() const { return growth_; }
    void SetGrowth(int growth);
    void AddGrowth(int delta);
    // After the section writer appended the column anew: the counter is 0 again, 999 included.
    void ClearGrowth() { growth_ = 0; }
    int GetDefaultFont() const { return defaultFont_; }
    void SetDefaultFont(int index) { defaultFont_ = index; }
    // The database the column's field belongs to in a chart of several databases (a tag of
    // the form %DB/TAG names it); none otherwise. Not stored: the load links it again.
    DBInformation* GetDatabase() const { return database_; }
    void SetDatabase(DBInformation* database) { database_ = database; }
    int GetWorkingValue() const { return workingValue_; }
    void SetWorkingValue(int value) { workingValue_ = value; }

    // Gives every row a cell for this (new) column; every row is to be appended anew.
    bool CreateCells(RowList* rows);
    // Copies every stored member (sub-columns deeply); occurrences, growth and modified 0.
    bool CopyFrom(const Column* other);

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    static bool SetText(std::optional<std::string>& member, const char* text);
    bool SetInt(int& member, int value);

    std::optional<std::string> tag_;
    std::optional<std::string> title_;
    int fieldWord_ = 0;
    int width_ = 0;
    int sortType_ = 1;
    int sortRank_ = 0;
    int columnId_ = 0;
    bool visible_ = true;
    bool furtherFlag_ = false;
    bool linkFullText_ = false;
    int displayKind_ = 0;
    std::optional<std::string> note_;
    int occurrences_ = 0;
    int extraWord_ = 0;
    std::unique_ptr<ColumnList> subColumns_;
    int defaultFont_ = -1;
    DBInformation* database_ = nullptr;
    bool modified_ = false;
    int growth_ = 0;
    int workingValue_ = 0;
};

// The names of the sort types 0 to 9 as the Column Properties dialog shows them; null for
// other values (a negative type sorts as its absolute value, descending).
const char* SortTypeName(int sortType);

class ColumnList {
public:
    ColumnList() = default;
    ColumnList(const ColumnList&) = delete;
    ColumnList& operator=(const ColumnList&) = delete;

    // Appends the column (taken over) and returns it.
    Column* AddColumn(std::unique_ptr<Column> column);
    int Count() const { return static_cast<int>(columns_.size()); }
    Column* GetColumn(int index) const;
    // Position of the first column whose column id equals the given column's; -1 for null or
    // none.
    int IndexOf(const Column* column) const;
    Column* FindByTag(const char* tag) const;
    int IndexOfTag(const char* tag) const;
    // First column whose tag begins with "^" and whose title equals title ignoring case.
    Column* FindUserColumnByTitle(const char* title) const;
    int CountVisible() const;
    int CountVisibleOrSorted() const;
    // Detaches the column and returns it (delete mode 2: deletes it and returns null).
    std::unique_ptr<Column> RemoveColumn(Column* column, int deleteMode);
    void Clear() { columns_.clear(); }
    // Empties the list without deleting the columns and hands them over in list order.
    std::vector<std::unique_ptr<Column>> TakeAll();

    // The sub-column list form.
    void Write(opstream& os) const;
    void Read(ipstream& is);

private:
    std::vector<std::unique_ptr<Column>> columns_;
};
