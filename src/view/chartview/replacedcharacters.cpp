/*
 * Tallies replaced characters per cell and turns the tally into the message for the user. Add
 * keeps the total equal to the sum of the cell counts, and the message takes its numbers from
 * both.
 */
#include "view/chartview/replacedcharacters.h"

void ReplacedCharacters::Add(int row, int column, std::size_t count)
{
    if (count == 0)
        return;
    total_ += count;
    // A cell already noted grows in place, which keeps the list in first-noted order: counts 2 and
    // 3 for one cell give one entry of 5.
    for (Cell& cell : cells_) {
        if (cell.row == row && cell.column == column) {
            cell.count += count;
            return;
        }
    }
    cells_.push_back({row, column, count});
}

std::string ReplacedCharactersText(const ReplacedCharacters& lost, bool pasted,
                                   const std::vector<std::string>& cellNames)
{
    const std::size_t total = lost.Total();
    const std::size_t cells = lost.Cells().size();
    const bool one = total == 1;
    std::string text = std::to_string(total) + (one ? " character" : " characters");
    text += pasted ? " of the pasted text" : " of the typed text";
    text += " could not be kept";
    text += ": a chart holds only the characters of Windows-1252 (Western European), and ";
    text += one ? "it was replaced by \"?\"" : "each was replaced by \"?\"";
    text += cells == 1 ? ".\n\nCell: " : ".\n\nCells (" + std::to_string(cells) + "): ";
    for (std::size_t i = 0; i < cellNames.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += cellNames[i];
    }
    // Cells beyond the given names are only counted: 12 cells with 10 names end in "; and 2 more
    // cells."
    if (cells > cellNames.size()) {
        const std::size_t more = cells - cellNames.size();
        text += "; and " + std::to_string(more) + (more == 1 ? " more cell" : " more cells");
    }
    text += ".";
    return text;
}
