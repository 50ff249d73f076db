/*
 * Keeps the newest-first record list and measures it in units, a unit being one record or a group
 * marker with the units below it. Counting and naming both walk from the head, and SkipUnit alone
 * decides where the next unit starts.
 */
#include "view/undo/undolist.h"

#include "view/undo/ungroupsilent.h"

UndoInfo* UndoList::At(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return records_[static_cast<std::size_t>(index)].get();
}

void UndoList::Push(std::unique_ptr<UndoInfo> record)
{
    if (record)
        records_.push_front(std::move(record));
}

std::unique_ptr<UndoInfo> UndoList::TakeHead()
{
    if (records_.empty())
        return nullptr;
    std::unique_ptr<UndoInfo> head = std::move(records_.front());
    records_.pop_front();
    return head;
}

// Recurses for markers inside groups: with a marker of 2 at 0, a record at 1, a marker of 2 at 2
// and records at 3 and 4, SkipUnit(0) gives 5.
std::size_t UndoList::SkipUnit(std::size_t index) const
{
    if (index >= records_.size())
        return records_.size();
    const UndoInfo& record = *records_[index];
    std::size_t next = index + 1;
    if (record.IsGroup()) {
        const int count = static_cast<const unGroupSilent&>(record).GetCount();
        // A count larger than the records left ends at the list's end.
        for (int i = 0; i < count && next < records_.size(); ++i)
            next = SkipUnit(next);
    }
    return next;
}

// Compares until only with the first record of each unit, so a record inside a group is stepped
// over and the count runs on to the end.
int UndoList::UnitsAbove(const UndoInfo* until) const
{
    int units = 0;
    std::size_t index = 0;
    while (index < records_.size() && records_[index].get() != until) {
        index = SkipUnit(index);
        ++units;
    }
    return units;
}

int UndoList::AvailableUnits(int count) const
{
    int units = 0;
    std::size_t index = 0;
    while (units < count && index < records_.size()) {
        index = SkipUnit(index);
        ++units;
    }
    return units;
}

std::string UndoList::NameAt(std::size_t index) const
{
    if (index >= records_.size())
        return {};
    const UndoInfo& record = *records_[index];
    if (!record.IsGroup())
        return record.GetNameText();
    const auto& text = static_cast<const unGroupSilent&>(record).GetText();
    if (text && !text->empty())
        return *text;
    // An unnamed marker takes its name from the next record, which may itself be a marker.
    return NameAt(index + 1);
}

std::string UndoList::HeadName() const
{
    return NameAt(0);
}
