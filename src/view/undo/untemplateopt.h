#pragma once
// Puts back the layout a template replaced, held as a template of the whole chart.
// Action name "Apply Template".

#include "view/undo/undoinfo.h"
#include <memory>

class ChartTemplate;

class unTemplateOpt : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kApplyTemplate;

    explicit unTemplateOpt(std::unique_ptr<ChartTemplate> prior);
    ~unTemplateOpt() override;

    int Undo(ChartView& view, int direction) override;

private:
    std::unique_ptr<ChartTemplate> prior_;
};
