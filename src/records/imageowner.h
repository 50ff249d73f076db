#pragma once
// ImageOwner: what an image of the chart's image store needs of the chart document that owns
// it: the open chart file its stored pictures are read from, and the message boxes through
// which it reports what went wrong. The chart document implements it; tests use their own.

#include "records/chartfileinput.h"

#include <string>

class ImageOwner {
public:
    virtual ~ImageOwner() = default;

    // The open chart file that holds the stored pictures; null when the chart has none.
    virtual ChartFileInput* ChartFile() = 0;

    // Shows a message box without icon, with an OK button, over no particular window.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};
