// The chart view's undo and redo lists: where records go, replaying them one step (a record
// or a group) at a time, and the texts of the Undo and Redo items.

#include "view/chartview/chartview.h"

#include "platform/stringtable.h"
#include "view/undo/undolist.h"
#include "view/undo/ungroupsilent.h"

namespace {
constexpr std::size_t kFormatLength = 48;
}

UndoList* ChartView::UndoTarget(int direction)
{
    switch (direction) {
    case kNewAction:
        if (redo_)
            redo_->Clear();
        return undo_.get();
    case kUndoing:
        return redo_.get();
    case kRedoing:
        return undo_.get();
    default:
        return nullptr;
    }
}

const UndoInfo* ChartView::UndoHead(int direction) const
{
    const UndoList* list = direction == kUndoing ? redo_.get()
        : direction == kNewAction || direction == kRedoing ? undo_.get()
                                                          : nullptr;
    return list ? list->Head() : nullptr;
}

void ChartView::PushUndo(std::unique_ptr<UndoInfo> record, int direction)
{
    if (UndoList* list = UndoTarget(direction))
        list->Push(std::move(record));
}

// A marker never covers more units than the list holds.
void ChartView::PushGroup(int count, std::optional<std::string> text, int direction)
{
    UndoList* list = UndoTarget(direction);
    if (!list)
        return;
    const int units = list->AvailableUnits(count);
    if (units > 0)
        list->Push(std::make_unique<unGroupSilent>(units, std::move(text)));
}

void ChartView::PushGroupSince(const UndoInfo* head, std::optional<std::string> text, int direction)
{
    UndoList* list = UndoTarget(direction);
    if (!list)
        return;
    const int units = list->UnitsAbove(head);
    if (units > 0)
        list->Push(std::make_unique<unGroupSilent>(units, std::move(text)));
}

void ChartView::PerformUndo(int direction)
{
    UndoList* list = direction == kUndoing ? undo_.get() : direction == kRedoing ? redo_.get() : nullptr;
    if (!list || list->IsEmpty())
        return;
    std::unique_ptr<UndoInfo> head = list->TakeHead();
    if (head->IsGroup()) {
        const auto& group = static_cast<const unGroupSilent&>(*head);
        const int count = group.GetCount();
        std::optional<std::string> text = group.GetText();
        head.reset();
        UndoGroup(count, std::move(text), direction);
        return;
    }
    head->Undo(*this, direction);
}

// The replays push their inverse units on the other list; the new marker groups exactly the
// units they pushed. A replay that changed nothing pushed nothing, so counting the units made
// (not the units replayed) keeps the marker from reaching down to an older step.
void ChartView::UndoGroup(int count, std::optional<std::string> text, int direction)
{
    const UndoInfo* head = UndoHead(direction);
    BeginUpdate();
    for (int i = 0; i < count; ++i)
        PerformUndo(direction);
    EndUpdate();
    PushGroupSince(head, std::move(text), direction);
}

bool ChartView::CanUndo(bool redo) const
{
    const UndoList* list = redo ? redo_.get() : undo_.get();
    return list && !list->IsEmpty();
}

std::string ChartView::UndoMenuText(bool redo) const
{
    std::string format = ResourceString(redo ? UndoNames::kRedoFormat : UndoNames::kUndoFormat).substr(0, kFormatLength);
    const UndoList* list = redo ? redo_.get() : undo_.get();
    const std::string name = list ? list->HeadName() : std::string();
    const std::size_t at = format.find("%s");
    if (at != std::string::npos)
        format.replace(at, 2, name);
    return format;
}

void ChartView::ClearUndo()
{
    if (undo_)
        undo_->Clear();
    if (redo_)
        redo_->Clear();
}
