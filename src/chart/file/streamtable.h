#pragma once
// StreamTable: a fixed-capacity table of 32-bit entries with a cursor. The chart file keeps
// its offset tables in it, and other code uses it as a plain vector of integers.
//
// Index -1 stands for the entry at the cursor, so that a walk reads
//     table.Rewind(); while (table.Cursor() < table.Capacity()) { use table.Get(-1); table.Advance(); }
// Any other index outside the table reads 0 and writes nothing: a damaged count or a stale
// index never reaches the cursor's entry or any other.

#include <cstdint>
#include <vector>

class StreamTable {
public:
    static constexpr int kCursorIndex = -1;

    // All entries 0, the cursor at 0. A negative capacity makes an empty table. Raises
    // XConstructor when the entries cannot be allocated.
    explicit StreamTable(int capacity);

    int Capacity() const { return static_cast<int>(entries_.size()); }
    int Cursor() const { return cursor_; }

    // The entry at index (-1: at the cursor); 0 for any index outside the table.
    std::int32_t Get(int index) const;
    // Stores value at index (-1: at the cursor) and returns it; stores nothing and returns 0
    // for any index outside the table.
    std::int32_t Set(std::int32_t value, int index);
    // Stores at the cursor and moves it on; nothing (and 0) when the cursor is at the end.
    std::int32_t Push(std::int32_t value);

    // Cursor to 0; returns 0.
    int Rewind();
    // Moves the cursor on and returns its new position; 0, unmoved, when it already stands at
    // the capacity.
    int Advance();
    void SaveCursor() { savedCursor_ = cursor_; }
    void RestoreCursor() { cursor_ = savedCursor_; }

    // Copies the first min(own, other) entries of other.
    void CopyFrom(const StreamTable& other);

    // The changes of the chart file's tables, each keeping the cursor within the table.
    // A copy with count more entries (0) at the end.
    StreamTable Grown(int count) const;
    // A copy with one more entry, 0, at index (0..capacity); the later entries move up.
    StreamTable Inserted(int index) const;
    // Drops the last count entries in place.
    void Shrink(int count);
    // Removes the entry at index in place; the later entries move down. Nothing for an index
    // outside the table.
    void RemoveAt(int index);

    const std::vector<std::int32_t>& Entries() const { return entries_; }

private:
    bool Holds(int index) const { return index >= 0 && index < Capacity(); }
    int Resolve(int index) const { return index == kCursorIndex ? cursor_ : index; }
    void ClampCursors();

    std::vector<std::int32_t> entries_;
    int cursor_ = 0;
    int savedCursor_ = 0;
};
