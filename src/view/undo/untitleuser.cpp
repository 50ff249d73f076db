/*
 * Replays a title change through the view, passing null for a missing title, which an empty string
 * would not express.
 */
#include "view/undo/untitleuser.h"

#include "view/chartview/chartview.h"

unTitleUser::unTitleUser(std::optional<std::string> oldTitle) : UndoInfo(kActionName), oldTitle_(std::move(oldTitle)) {}

unTitleUser::~unTitleUser() = default;

int unTitleUser::Undo(ChartView& view, int direction)
{
    return view.SetUserTitle(oldTitle_ ? oldTitle_->c_str() : nullptr, direction) ? 1 : 0;
}
