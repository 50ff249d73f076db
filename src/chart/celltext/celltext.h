#pragma once
// Chart cell texts: the rules that turn one field of an analysed record into the text of a
// chart cell (joining paragraphs, capping long texts, cutting by words and lines, line ends,
// choosing the sub-columns of a sub-table), and the reader of a sub-table cell's text
// (subtablereader.h) that the grid, the exporters and the printout share.

#include <cstdint>
#include <string>

class TagItem;
struct ColumnDesignInfo;

// How a long cell text is cut: [Builder] TruncateNumWords, TruncateNumLines and
// TruncateMoreText. Read once per build, not per cell.
struct TruncationSettings {
    static constexpr std::size_t kMaxMarkerLength = 15;

    int words = 75;
    int lines = 14;
    std::string marker = "[CONT.]";

    // The settings of the INI file at iniPath (defaults where a key is missing); the marker
    // keeps at most kMaxMarkerLength characters.
    static TruncationSettings FromProfile(const std::string& iniPath);
};

// Where a paragraph text that grows past this many characters stops.
inline constexpr std::size_t kMaxCellParagraphText = 16000;
inline constexpr const char* kCellTextTruncatedMark = "\n[text truncated]";

// Whether the item gives a cell any text: a non-empty string; a text or kept heading
// paragraph before the first table; at least one pair of a class list.
bool HasCellContent(const TagItem& item);

// The cell text of an item; false when no text resulted (integer and image items never give
// one).
bool GetItemCellText(const TagItem& item, std::string& text);

// Cuts the text after the settings' number of words (at the last sentence end before, when
// there was one) or lines, appending a blank and the marker; true when it cut.
bool TruncateCellText(std::string& text, const TruncationSettings& settings);

// The cell text of a text-like column: cut unless the column says TRUNC NONE, leading line
// ends removed, inner bare line feeds made CR LF (a final line feed stays bare).
void PrepareCellText(const ColumnDesignInfo& design, std::string& text,
                     const TruncationSettings& settings);

// Keeps the TAB-separated fields of a sub-table line whose bits are set in the mask (fields
// from the 17th on never), padding with TABs to as many fields as the mask selects.
void FilterSubColumns(std::string& line, std::uint16_t mask);
