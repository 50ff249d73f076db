#pragma once
// Finding and replacing text inside cell texts, and the grid's search in reading order: the
// matching rules of the find and replace commands (case, whole words) on the model's bytes.
// An empty pattern never matches, so no search can stand still on it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The bits of the find commands' flags that the cell search reads.
namespace CellFindFlags {
inline constexpr int kGoToAndSelect = 0x04;
inline constexpr int kMatchCase = 0x08;
inline constexpr int kWholeWords = 0x10;
inline constexpr int kGoToOnly = 0x20;
} // namespace CellFindFlags

class CellFind {
public:
    CellFind(std::string pattern, int flags);

    // The first accepted occurrence at or after start.
    std::optional<std::size_t> Find(std::string_view text, std::size_t start) const;
    // Replaces every accepted occurrence from start on; the search resumes right after each
    // inserted replacement. Returns the count; end is left right after the last replacement.
    int Replace(std::string& text, std::string_view replacement, std::size_t start, std::size_t& end) const;
    std::size_t PatternLength() const { return pattern_.size(); }

private:
    std::optional<std::size_t> FindRaw(std::string_view text, std::size_t start) const;
    bool IsWholeWord(std::string_view text, std::size_t at) const;

    std::string pattern_;
    bool matchCase_;
    bool wholeWords_;
};
