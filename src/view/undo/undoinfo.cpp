/*
 * Looks up the action name, cut to 49 characters, and provides a default replay that changes
 * nothing.
 */
#include "view/undo/undoinfo.h"

#include "platform/stringtable.h"

namespace {
constexpr std::size_t kNameLength = 49;
}

std::string UndoInfo::GetNameText() const
{
    return ResourceString(nameId_).substr(0, kNameLength);
}

int UndoInfo::Undo(ChartView&, int)
{
    return 1;
}
