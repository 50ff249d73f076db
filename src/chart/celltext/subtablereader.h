#pragma once
// Reading the sub-table of a cell: a column whose tag has sub-columns keeps its table as one
// text, the fields of a line separated by Tabs and the lines by line feeds. SubTableReader
// walks such a text line by line and field by field without copying it; the grid lays out
// sub-table cells with it, and the exporters and the chart printout write them with it.

#include <cstddef>
#include <string_view>

class SubTableReader {
public:
    // One field: a view into the text (never terminated, never copied) and whether the line
    // had no field there at all (a field between two Tabs is empty text, not "empty").
    struct Field {
        std::string_view text;
        bool empty = true;
    };

    // maxFields is the number of sub-columns of the cell's column: no more fields than that
    // are read from one line.
    SubTableReader(std::string_view text, int maxFields);

    // 1 plus the number of line feeds in the whole text, wherever the reader stands; an
    // empty text has one line.
    int CountLines();
    int LineCount() const { return lineCount_; }

    // Reads the next field of the current line; false at the line's end or when maxFields
    // fields were read from it (the field then keeps what it held).
    bool ReadField(Field& field);
    // ReadField for callers that want no flag: text is empty unless a field was read.
    bool NextField(std::string_view& text);
    // Moves to the start of the next line; false when no more text follows.
    bool NextLine();

private:
    char At(std::size_t position) const
    {
        return position < text_.size() ? text_[position] : '\0';
    }

    int maxFields_;
    int lineCount_ = 0;
    std::string_view text_;
    std::size_t current_ = 0;
    int fieldCount_ = 0;
};
