#pragma once
// Taking a copied range of a chart as the clipboard's renderings: the cells block (every
// column of the range), the native block and the text (the shown columns only), each over the
// range's shown rows, and the picture of a single image cell.

#include "view/clipboard/cellblock.h"
#include "view/clipboard/clipboardseam.h"
#include "view/clipboard/cliptext.h"

#include <vector>

class ChartDoc;

struct CopiedBlock {
    CellBlock cells;
    CellBlock native;
    TextGrid text;
    std::optional<QImage> picture;
};

// The range is in model rows and columns, ends included; selectionType is the grid's.
CopiedBlock CopyChartBlock(ChartDoc& document, int top, int left, int bottom, int right, int selectionType);
// The renderings as the clipboard takes them: both private formats, text and DIF, the picture.
ClipboardData MakeClipboardData(const CopiedBlock& block);

// The shown model rows and columns of the chart, in order.
std::vector<int> ShownRows(ChartDoc& document);
std::vector<int> ShownColumns(ChartDoc& document);
