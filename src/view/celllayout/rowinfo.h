#pragma once
// A row header: the row's 1-based number among the shown rows, drawn in decimal, and the row's
// laid-out height. The chart view's Row rides along as an opaque data pointer.

#include "view/celllayout/thinginfo.h"

class RowInfo : public ThingInfo {
public:
    RowInfo() : ThingInfo(Kind::kRow) {}
    int GetNumber() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    const void* GetData() const { return data_; }
    void SetData(const void* data) { data_ = data; }
    // Never smaller than 23 by 23, even for the number 0.
    void Measure(const MeasureContext& context) override;

private:
    int number_ = 0;
    const void* data_ = nullptr;
};
