#pragma once
// ImageOwner: what a picture of the chart's image store needs of the chart document that owns
// it: the open chart file from which its stored bytes are read. The chart document implements
// it; tests use a chart file in memory.

#include "records/images/chartfileinput.h"

class ImageOwner {
public:
    virtual ~ImageOwner() = default;

    // The open chart file that holds the stored pictures; null when the chart has none.
    virtual ChartFileInput* ChartFile() = 0;
};
