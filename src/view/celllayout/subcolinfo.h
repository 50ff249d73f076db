#pragma once
// The header of one sub-column of a column whose cells hold sub-tables: its title and width.

#include "view/celllayout/thinginfo.h"

class SubColInfo : public ThingInfo {
public:
    SubColInfo() : ThingInfo(Kind::kSubColumn) {}
    // Width is the sub-column's size; height one line of the title plus the frame.
    void Measure(const MeasureContext& context) override;
};
