#pragma once
// The chart clipboard: blocks of cells copied from a chart and pasted into a chart or another
// program. A copy puts several renderings on the system clipboard at once: the program's own
// formats (the cells format "GX_CELLS", which keeps hidden columns and matches columns by tag,
// and the native format, which carries pictures and the stamp of the chart it came from),
// tab-separated text as spreadsheets read and write it, DIF, and for a single picture cell the
// picture itself. Pasted data is outside input: every reader checks its counts against the
// bytes it has and gives nothing rather than a part of a block.
//
// Module files: cellblock.h (this page: the block every format is read into and written
// from), chartstamp.h (telling open charts apart), nativeclipformat.h and cellsclipformat.h
// (the program's own formats), cliptext.h (text), difformat.h (DIF), pastetarget.h (where a
// block lands in the target chart), clipboardseam.h (what the chart view asks of the system
// clipboard).

#include "chart/fonts/font.h"
#include "view/clipboard/chartstamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ClipCell {
    std::string tag;                 // the source column's tag
    bool columnVisible = true;       // cells format: whether the source column was shown
    bool image = false;              // an image cell
    std::optional<std::string> text; // "[Image]" for an image cell without text
    LOGFONT font{};
    int imageNumber = 0;             // native format: the picture's number in the source chart
    std::string imageBlock;          // native format: the picture's clip block; empty for none
};

struct CellBlock {
    std::optional<std::string> dbCode; // the source chart's first database code
    int selectionType = 3;             // the source grid's selection type
    ChartStamp stamp;                  // native format only
    int rows = 0;
    int columns = 0;
    std::vector<ClipCell> cells; // rows x columns, row by row

    const ClipCell& At(int row, int column) const
    {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    }
    bool IsEmpty() const { return rows <= 0 || columns <= 0; }
};

// The MIME types under which the renderings travel.
namespace ClipFormat {
inline constexpr const char* kCells = "application/x-grallix-cells";
inline constexpr const char* kNative = "application/x-grallix-clipboard-3";
inline constexpr const char* kDif = "application/x-dif";
inline constexpr const char* kText = "text/plain"; // UTF-8 in ClipboardData
inline constexpr const char* kHtml = "text/html";  // UTF-8 in ClipboardData
// The DIF of LibreOffice and OpenOffice, under the name they give it; written in code page 850.
inline constexpr const char* kOfficeDif = "application/x-openoffice-dif;windows_formatname=\"DIF\"";
} // namespace ClipFormat
