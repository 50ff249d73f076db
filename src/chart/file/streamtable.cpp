/*
 * Holds the entries in a vector beside a cursor and a saved cursor. Get and Set turn -1 into the
 * cursor through Resolve and then check the range with Holds, while Push uses the cursor directly.
 * Grown and Inserted build new tables and leave this one alone; Shrink and RemoveAt change it in
 * place and then clamp both cursors.
 */
#include "chart/file/streamtable.h"

#include "platform/xconstructor.h"

#include <algorithm>
#include <new>

StreamTable::StreamTable(int capacity)
{
    try {
        entries_.assign(static_cast<std::size_t>(std::max(0, capacity)), 0);
    } catch (const std::bad_alloc&) {
        throw XConstructor("StreamTable");
    } catch (const std::length_error&) {
        throw XConstructor("StreamTable");
    }
}

std::int32_t StreamTable::Get(int index) const
{
    const int at = Resolve(index);
    // A cursor standing at the capacity is outside too, so -1 then reads 0.
    return Holds(at) ? entries_[static_cast<std::size_t>(at)] : 0;
}

std::int32_t StreamTable::Set(std::int32_t value, int index)
{
    const int at = Resolve(index);
    if (!Holds(at))
        return 0;
    entries_[static_cast<std::size_t>(at)] = value;
    return value;
}

std::int32_t StreamTable::Push(std::int32_t value)
{
    if (!Holds(cursor_))
        return 0;
    entries_[static_cast<std::size_t>(cursor_++)] = value;
    return value;
}

int StreamTable::Rewind()
{
    cursor_ = 0;
    return 0;
}

int StreamTable::Advance()
{
    if (cursor_ >= Capacity())
        return 0;
    return ++cursor_;
}

void StreamTable::CopyFrom(const StreamTable& other)
{
    const std::size_t n = std::min(entries_.size(), other.entries_.size());
    std::copy_n(other.entries_.begin(), n, entries_.begin());
}

StreamTable StreamTable::Grown(int count) const
{
    StreamTable grown(Capacity() + std::max(0, count));
    grown.CopyFrom(*this);
    grown.cursor_ = cursor_;
    grown.savedCursor_ = savedCursor_;
    return grown;
}

StreamTable StreamTable::Inserted(int index) const
{
    StreamTable out(Capacity() + 1);
    const int at = std::clamp(index, 0, Capacity());
    std::copy_n(entries_.begin(), at, out.entries_.begin());
    // Inserting at 1 turns {5, 6, 7} into {5, 0, 6, 7}. The cursor keeps its number, so a cursor
    // of 2 now stands at 6 instead of 7.
    std::copy(entries_.begin() + at, entries_.end(), out.entries_.begin() + at + 1);
    out.cursor_ = cursor_;
    out.savedCursor_ = savedCursor_;
    return out;
}

void StreamTable::Shrink(int count)
{
    const int drop = std::clamp(count, 0, Capacity());
    entries_.resize(entries_.size() - static_cast<std::size_t>(drop));
    ClampCursors();
}

void StreamTable::RemoveAt(int index)
{
    // The index is not resolved here, so -1 removes nothing, unlike in Get and Set where it means
    // the cursor.
    if (!Holds(index))
        return;
    entries_.erase(entries_.begin() + index);
    ClampCursors();
}

void StreamTable::ClampCursors()
{
    cursor_ = std::min(cursor_, Capacity());
    // The saved cursor is clamped as well because RestoreCursor takes it over unchecked.
    savedCursor_ = std::min(savedCursor_, Capacity());
}
