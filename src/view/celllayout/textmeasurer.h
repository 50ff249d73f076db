#pragma once
// How the layout asks for the size of a text: the window's font metrics in the grid widget, a
// fixed-pitch stand-in in the tests. Texts are the model's Windows-1252 bytes.

#include "chart/fonts/font.h"
#include "view/celllayout/gridrect.h"

#include <string_view>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size of text drawn in font (null: the grid's own font); with wordBreak the text is
    // broken into lines no wider than width where it can be.
    virtual GridSize Measure(std::string_view text, const LOGFONT* font, int width, bool wordBreak) const = 0;
    // The height of one line in font.
    virtual int LineHeight(const LOGFONT* font) const = 0;
};
