/*
 * Replays a layout change by lending the stored template to ApplyTemplate; the record still owns
 * it afterwards.
 */
#include "view/undo/untemplateopt.h"

#include "chart/templates/charttemplate.h"
#include "view/chartview/chartview.h"

unTemplateOpt::unTemplateOpt(std::unique_ptr<ChartTemplate> prior) : UndoInfo(kActionName), prior_(std::move(prior)) {}

// Defined here because deleting the template needs its full type.
unTemplateOpt::~unTemplateOpt() = default;

int unTemplateOpt::Undo(ChartView& view, int direction)
{
    return view.ApplyTemplate(prior_.get(), nullptr, nullptr, direction) ? 1 : 0;
}
