#pragma once
// The chart's colour scheme: the background of each cell, row header and printed
// row-number box, and the CSS class of each cell in HTML export, from the chart's colouring
// mode (kept in its page setup), the row's status, the cell's change mark and the user's
// highlight. Colours are Windows COLORREF values: 0x00BBGGRR.

#include <cstdint>
#include <string>

class ChartCell;
class ChartModelHost;
class Row;

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

class ChartColorScheme {
public:
    static constexpr int kPlain = 0;
    static constexpr int kShaded = 1;
    static constexpr int kChangedCells = 2;
    static constexpr COLORREF kShading = RGB(226, 232, 237);
    static constexpr int kHighlightRows = 9;

    // Reads [Color] HighlightOn (default 1), then derives the mode from the host's page setup.
    explicit ChartColorScheme(ChartModelHost* host);

    // Mode 2 when the page setup's changed-cells flag is set, else 1 when its shaded-rows
    // member is not 0, else 0 (0 also without a page setup).
    void DeriveMode();
    int GetMode() const { return mode_; }
    // Mode 2 switches the page setup's changed-cells flag; every mode then derives the mode
    // again, writes the page setup and marks the document modified. True.
    bool ToggleMode(int mode);

    bool IsHighlightOn() const { return highlightOn_; }
    bool SetHighlightOn(bool on);

    const COLORREF* GetCellColor(int displayNumber, const Row* row, const ChartCell* cell);
    const COLORREF* GetRowHeaderColor(const Row* row);
    const COLORREF* GetRowColor(int displayNumber, const Row* row);
    const char* GetCellCssClass(int displayNumber, const Row* row, const ChartCell* cell);
    void WriteHighlightStyles(std::string& out, const std::string& prefix) const;
    static int StatusColorIndex(int displayNumber, const Row* row, const ChartCell* cell);

private:
    ChartModelHost* host_;
    int mode_ = kPlain;
    bool highlightOn_ = true;
    COLORREF color_ = 0;
    std::string cssClass_;
};
