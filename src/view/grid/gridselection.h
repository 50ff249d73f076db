#pragma once
// The grid's selection: a rectangle of visible indices, both ends included, and what was
// selected. Rows and columns of a row or column selection span the whole other direction.

enum class SelectionType { kNone = 0, kRows = 1, kColumns = 2, kBlock = 3, kAll = 4 };

struct GridSelection {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    SelectionType type = SelectionType::kNone;

    void Normalise();
    bool operator==(const GridSelection&) const = default;
};

// What a client point lies on; the values are the grid's double-click message numbers.
enum class HitKind { kNothing = 0, kColumnHeader = 0x483, kRowHeader = 0x484, kCorner = 0x485, kCell = 0x486 };

struct GridHit {
    HitKind kind = HitKind::kNothing;
    int row = -1;     // visible row, -1 for the header row
    int column = -1;  // visible column, -1 for the header column
    bool operator==(const GridHit&) const = default;
};
