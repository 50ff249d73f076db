/*
 * Searches and replaces text cell by cell, row after row, from a position kept in FindState. The
 * match ends stored there let FindNextMatch go on behind the last hit and let ReplaceCurrentMatch
 * check that hit before changing it. A search that reaches the end of the chart does not wrap
 * within the call; it puts the state back to its start for the next one.
 */
#include "view/find/chartfind.h"

#include "view/cellsearch/cellfind.h"

#include <algorithm>

FindState FindState::At(int rows, int columns, int row, int column)
{
    FindState state;
    state.rowCount = rows;
    state.columnCount = columns;
    state.row = std::max(row, 0);
    state.column = std::max(column, 0);
    return state;
}

void FindState::Restart()
{
    row = firstRow;
    column = firstColumn;
    matchStart = matchEnd = 0;
}

bool FindState::Advance()
{
    matchStart = matchEnd = 0;
    // With firstColumn 2 and columnCount 5, column 4 is followed by column 2 of the next row, and
    // column 0 by column 2 of the same row.
    column = std::max(column + 1, firstColumn);
    if (column >= columnCount) {
        column = firstColumn;
        ++row;
    }
    row = std::max(row, firstRow);
    return row < rowCount;
}

std::optional<FindMatch> FindNextMatch(FindState& state, const std::string& pattern, int flags, FindCells& cells)
{
    if (pattern.empty())
        return std::nullopt;
    const CellFind find(pattern, flags);
    bool more = state.row < state.rowCount;
    while (more) {
        if (state.InRange()) {
            if (const auto text = cells.CellText(state.row, state.column)) {
                // Goes on behind the last hit in this cell: after a hit from 0 to 2 the search
                // begins at 2. The min keeps the start inside a text that has become shorter
                // since.
                if (const auto at = find.Find(*text, std::min(state.matchEnd, text->size()))) {
                    state.matchStart = *at;
                    state.matchEnd = *at + pattern.size();
                    return FindMatch{state.row, state.column, *at, pattern.size()};
                }
            }
        }
        more = state.Advance();
    }
    state.Restart();
    return std::nullopt;
}

ReplaceCounts ReplaceAllMatches(FindState& state, const std::string& pattern, const std::string& replacement,
                                int flags, FindCells& cells)
{
    ReplaceCounts counts;
    if (!pattern.empty()) {
        const CellFind find(pattern, flags);
        bool more = state.row < state.rowCount;
        while (more) {
            state.replacedCount = 0;
            if (state.InRange()) {
                if (auto text = cells.CellText(state.row, state.column)) {
                    std::size_t end = 0;
                    // In the first cell the text before matchEnd is left alone; Advance sets
                    // matchEnd to 0, so later cells are worked through from their beginning.
                    const int replaced = find.Replace(*text, replacement, std::min(state.matchEnd, text->size()), end);
                    // A change that ReplaceCellText turns down is not counted.
                    if (replaced > 0 && cells.ReplaceCellText(state.row, state.column, *text)) {
                        state.replacedCount = replaced;
                        ++counts.cells;
                        counts.occurrences += replaced;
                    }
                }
            }
            more = state.Advance();
        }
    }
    state.Restart();
    return counts;
}

bool ReplaceCurrentMatch(FindState& state, const std::string& pattern, const std::string& replacement, int flags,
                         FindCells& cells)
{
    if (pattern.empty() || !state.InRange())
        return false;
    auto text = cells.CellText(state.row, state.column);
    // Without a current hit both ends are 0 and the sum cannot equal matchEnd, as the pattern is
    // not empty. A hit of another length, or one that ends beyond the text, is refused too.
    if (!text || state.matchStart + pattern.size() != state.matchEnd || state.matchEnd > text->size())
        return false;
    const CellFind find(pattern, flags);
    const auto at = find.Find(*text, state.matchStart);
    // The cell may have changed since the hit, so the pattern must still be found at that very
    // place.
    if (!at || *at != state.matchStart)
        return false;
    text->replace(state.matchStart, pattern.size(), replacement);
    if (!cells.ReplaceCellText(state.row, state.column, *text))
        return false;
    // Lets the next search start behind the inserted text: replacing "a" with "aa" at 0 gives
    // matchEnd 2, so the new text is not searched again.
    state.matchEnd = state.matchStart + replacement.size();
    return true;
}

std::string ReplacedText(const ReplaceCounts& counts)
{
    return "Reached end of chart.\n\nReplaced " + std::to_string(counts.occurrences) + " occurance" +
           (counts.occurrences >= 2 ? "s" : "") + " in " + std::to_string(counts.cells) + " cell" +
           (counts.cells >= 2 ? "s" : "") + ".";
}

std::string ReplaceGroupName(int occurrences)
{
    // Counts below 2 take the singular: "Replace 1 item", but "Replace 3 items".
    return "Replace " + std::to_string(occurrences) + " item" + (occurrences < 2 ? "" : "s");
}
