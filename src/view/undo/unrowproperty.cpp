/*
 * Replays a row's URL change through the view, passing null when none was stored, so that no URL
 * stays distinct from an empty one.
 */
#include "view/undo/unrowproperty.h"

#include "view/chartview/chartview.h"

unRowProperty::unRowProperty(int modelRow, std::optional<std::string> oldUrl)
    : UndoInfo(kActionName), modelRow_(modelRow), oldUrl_(std::move(oldUrl))
{
}

unRowProperty::~unRowProperty() = default;

int unRowProperty::Undo(ChartView& view, int direction)
{
    return view.SetRowPublisherUrl(modelRow_, oldUrl_ ? oldUrl_->c_str() : nullptr, direction) ? 1 : 0;
}
