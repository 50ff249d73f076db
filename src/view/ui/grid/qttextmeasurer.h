#pragma once
// The grid's measures in the window's own font metrics: the chart's logical fonts become
// QFonts once and are kept, so measuring a cell never builds a font again.

#include "view/celllayout/textmeasurer.h"

#include <QFont>

#include <map>
#include <tuple>

class QtTextMeasurer : public TextMeasurer {
public:
    explicit QtTextMeasurer(QFont base);
    GridSize Measure(std::string_view text, const LOGFONT* font, int width, bool wordBreak) const override;
    int LineHeight(const LOGFONT* font) const override;
    // The QFont for a chart font (null: the grid's own font).
    const QFont& FontFor(const LOGFONT* font) const;

private:
    QFont base_;
    mutable std::map<std::tuple<std::string, int, int, int, int>, QFont> fonts_;
};
