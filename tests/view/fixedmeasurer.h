#pragma once
// A text measurer with fixed-pitch metrics for layout tests: every character is 7 pixels wide
// and a line 14 high; word breaking splits at spaces and cuts words longer than the width.

#include "view/celllayout/textmeasurer.h"

#include <algorithm>
#include <string_view>

class FixedMeasurer : public TextMeasurer {
public:
    static constexpr int kCharWidth = 7;
    static constexpr int kLineHeight = 14;

    GridSize Measure(std::string_view text, const LOGFONT*, int width, bool wordBreak) const override
    {
        int lines = 1;
        int widest = 0;
        int current = 0;
        const int perLine = std::max(1, width / kCharWidth);
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
                continue;
            }
            if (wordBreak && current == perLine) {
                ++lines;
                current = 0;
            }
            ++current;
            widest = std::max(widest, current);
        }
        return {widest * kCharWidth, lines * kLineHeight};
    }
    int LineHeight(const LOGFONT*) const override { return kLineHeight; }
};
