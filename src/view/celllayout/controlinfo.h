#pragma once
// The corner cell above the row numbers: it sets the width of the header column (wide enough
// for the largest row number) and carries the number of the last shown row.

#include "view/celllayout/thinginfo.h"

class ControlInfo : public ThingInfo {
public:
    ControlInfo() : ThingInfo(Kind::kControl) {}
    int GetNumber() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    // Width: the widest row number plus the frame, at least 23. The number is the model index of
    // the last shown row, so the widest shown number has at most the digits of one more.
    void Measure(const MeasureContext& context) override;

private:
    int number_ = 0;
};
