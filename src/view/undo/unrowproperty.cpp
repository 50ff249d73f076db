#include "view/undo/unrowproperty.h"

#include "view/chartview/chartview.h"

unRowProperty::unRowProperty(int modelRow, std::string oldUrl)
    : UndoInfo(kActionName), modelRow_(modelRow), oldUrl_(std::move(oldUrl))
{
}

unRowProperty::~unRowProperty() = default;

int unRowProperty::Undo(ChartView& view, int direction)
{
    return view.SetRowPublisherUrl(modelRow_, oldUrl_, direction) ? 1 : 0;
}
