/*
 * Walks a sub-table text with one cursor that ReadField moves past a field and its Tab, and
 * NextLine past the next line feed. The fields are views, so the text given to the constructor
 * must outlive them and the reader.
 */
#include "chart/celltext/subtablereader.h"

#include <algorithm>

// The text ends at its first NUL; without one, find gives npos and min picks the full size.
SubTableReader::SubTableReader(std::string_view text, int maxFields)
    : maxFields_(maxFields), text_(text.substr(0, std::min(text.size(), text.find('\0'))))
{
}

int SubTableReader::CountLines()
{
    lineCount_ = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
    return lineCount_;
}

bool SubTableReader::ReadField(Field& field)
{
    if (fieldCount_ >= maxFields_)
        return false;
    while (At(current_) == ' ')
        ++current_;
    field = Field{text_.substr(current_, 0), true};
    const char first = At(current_);
    if (first == '\0' || first == '\n' || first == '\r')
        return false;
    const std::size_t start = current_;
    for (char c = At(current_); c != '\0' && c != '\t' && c != '\r' && c != '\n'; c = At(current_))
        ++current_;
    field = Field{text_.substr(start, current_ - start), false};
    // A line's last field leaves the cursor on the line end, where the next call returns false.
    if (At(current_) == '\t') {
        ++fieldCount_;
        ++current_;
    }
    return true;
}

bool SubTableReader::NextField(std::string_view& text)
{
    text = {};
    Field field;
    if (!ReadField(field))
        return false;
    text = field.text;
    return true;
}

bool SubTableReader::NextLine()
{
    fieldCount_ = 0;
    const std::size_t lineFeed = text_.find('\n', current_);
    if (lineFeed == std::string_view::npos) {
        current_ = text_.size();
        return false;
    }
    current_ = lineFeed + 1;
    return current_ < text_.size();
}
