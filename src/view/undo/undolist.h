#pragma once
// The newest-first list of undo records that a chart view keeps twice (undo and redo). It
// owns its records. Besides pushing and taking the head it counts units, so that a group
// marker never claims more records than the list holds and never reaches below the records
// the current step made.

#include "view/undo/undoinfo.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

class UndoList {
public:
    UndoList() = default;
    UndoList(const UndoList&) = delete;
    UndoList& operator=(const UndoList&) = delete;

    bool IsEmpty() const { return records_.empty(); }
    int Count() const { return static_cast<int>(records_.size()); }
    // The newest record; null when empty.
    UndoInfo* Head() const { return records_.empty() ? nullptr : records_.front().get(); }
    // The record at a position from the head; null outside the list.
    UndoInfo* At(int index) const;
    void Push(std::unique_ptr<UndoInfo> record);
    // Takes the newest record out of the list; null when empty.
    std::unique_ptr<UndoInfo> TakeHead();
    void Clear() { records_.clear(); }

    // The number of units from the head down to (not including) the record until, or down to
    // the end for null or a record no longer in the list.
    int UnitsAbove(const UndoInfo* until) const;
    // The number of whole units among the first count units from the head (at most count).
    int AvailableUnits(int count) const;
    // The name the menu shows for the newest unit: a group's text, else the name of the
    // newest unit inside it; empty for an empty list.
    std::string HeadName() const;

private:
    // The position just past the unit that starts at index.
    std::size_t SkipUnit(std::size_t index) const;
    std::string NameAt(std::size_t index) const;

    std::deque<std::unique_ptr<UndoInfo>> records_;
};
