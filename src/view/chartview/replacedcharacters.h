#pragma once
// Characters of typed or pasted text that the chart cannot keep. A chart holds Windows-1252
// text (its file format says so); a character outside that code page becomes "?" when it
// enters a cell. The user is told once per edit or paste how many characters were replaced
// and in which cells, never silently.

#include <cstddef>
#include <string>
#include <vector>

class ReplacedCharacters {
public:
    struct Cell {
        int row = 0;    // model row
        int column = 0; // model column
        std::size_t count = 0;
    };

    // Counts characters replaced in a cell; a count of 0 is not noted.
    void Add(int row, int column, std::size_t count);
    std::size_t Total() const { return total_; }
    bool Empty() const { return total_ == 0; }
    // The cells in the order they were first noted, each once.
    const std::vector<Cell>& Cells() const { return cells_; }

private:
    std::vector<Cell> cells_;
    std::size_t total_ = 0;
};

inline constexpr const char* kReplacedCaption = "Characters Replaced";
// At most this many cells are named in the message; the others are counted.
inline constexpr std::size_t kListedCells = 10;

// The message's text. cellNames name the first cells (at most kListedCells) as the user sees
// them; pasted says whether the text was pasted (else typed).
std::string ReplacedCharactersText(const ReplacedCharacters& lost, bool pasted,
                                   const std::vector<std::string>& cellNames);
