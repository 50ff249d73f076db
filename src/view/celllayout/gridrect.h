#pragma once
// Cell layout descriptors: what the grid knows of every header, row, column and cell it shows
// (ThingInfo and its family), how each one measures and places itself, and the geometry they
// share (GridRect, GridSize). Measuring goes through TextMeasurer, so the layout runs and is
// tested without a window; the grid widget gives it the window's font metrics.

struct GridSize {
    int width = 0;
    int height = 0;
    bool operator==(const GridSize&) const = default;
};

// A placed rectangle in client pixels; right and bottom are one past the last pixel, and
// neighbouring cells share their border line (the next cell starts at right - 1).
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Meets(const GridRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool operator==(const GridRect&) const = default;
};
