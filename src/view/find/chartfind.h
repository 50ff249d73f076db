#pragma once
// Find and replace in the chart: a walk over the shown cells in reading order from the current
// cell, each cell searched with the matching rules of the grid's cell search (CellFind: case,
// whole words). The find state remembers the cell and the offsets of the last match, so that a
// repeated Find Next finds a cell's occurrences one after another and then moves on. Every walk
// ends at the chart's end, and an empty pattern finds nothing at once, so no search can loop.
//
// Module files: chartfind.h (this page: the state, the cells the walk reads and writes, Find
// Next and Replace All), findreplacedata.h (the find texts and flags the dialogs share),
// findseam.h (what the find commands ask of the window).

#include <cstddef>
#include <optional>
#include <string>

// The position of the running find or replace, in shown (displayed) rows and columns.
struct FindState {
    int firstRow = 0;
    int firstColumn = 0;
    int rowCount = 0;
    int columnCount = 0;
    int row = 0;
    int column = 0;
    std::size_t matchStart = 0; // offset of the last match in the cell text
    std::size_t matchEnd = 0;   // where the next search in the cell starts
    int replacedCount = 0;      // replacements in the last cell of a replace-all step

    // A state over rows x columns starting at the given cell.
    static FindState At(int rows, int columns, int row, int column);
    // Back to the first cell with offsets 0.
    void Restart();
    // To the next cell in reading order with offsets 0; false past the last cell.
    bool Advance();
    bool InRange() const { return row >= firstRow && row < rowCount && column >= firstColumn && column < columnCount; }
};

// The cells the walk reads and changes, by shown row and column.
class FindCells {
public:
    virtual ~FindCells() = default;
    // The cell's text; nothing for a cell that holds no text (an image cell, no cell).
    virtual std::optional<std::string> CellText(int row, int column) = 0;
    // Gives the cell a new text as an edit of the user; whether it changed.
    virtual bool ReplaceCellText(int row, int column, const std::string& text) = 0;
};

struct FindMatch {
    int row = 0;
    int column = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

struct ReplaceCounts {
    int cells = 0;       // cells changed by this Replace All
    int occurrences = 0; // occurrences replaced by this Replace All
};

// The next match from the state's position on, the state left on it (its end past the match).
// At the chart's end the state restarts from the top and nothing is returned.
std::optional<FindMatch> FindNextMatch(FindState& state, const std::string& pattern, int flags, FindCells& cells);

// Replaces every occurrence from the state's position to the chart's end; the counts are those
// of this run only. The state restarts from the top afterwards.
ReplaceCounts ReplaceAllMatches(FindState& state, const std::string& pattern, const std::string& replacement,
                                int flags, FindCells& cells);

// Replaces the match the state stands on when the cell still holds it there; the state's end
// moves past the replacement. Whether the cell changed.
bool ReplaceCurrentMatch(FindState& state, const std::string& pattern, const std::string& replacement, int flags,
                         FindCells& cells);

// The texts of the find commands' messages.
inline constexpr const char* kFindCaption = "Find";
inline constexpr const char* kReplaceAllCaption = "Replace All";
inline constexpr const char* kRestartingText = "Reached end of chart.\n\nRestarting from the top.";
inline constexpr const char* kNothingReplacedText = "Reached end of chart.\n\nNothing replaced.";
// "Reached end of chart.\n\nReplaced %d occurance%s in %d cell%s."
std::string ReplacedText(const ReplaceCounts& counts);
// "Replace %d item%s": the name of a Replace All's undo step.
std::string ReplaceGroupName(int occurrences);
