/*
 * Searches byte strings for a fixed pattern and replaces what it finds. FindRaw gives the next
 * match under the case rule, Find steps through these until IsWholeWord accepts one if whole words
 * are asked for, and Replace repeats Find on the text it is changing.
 */
#include "view/cellsearch/cellfind.h"

#include <algorithm>
#include <cctype>

namespace {

unsigned char Upper(char c)
{
    return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CellFind::CellFind(std::string pattern, int flags)
    : pattern_(std::move(pattern)),
      matchCase_((flags & CellFindFlags::kMatchCase) != 0),
      wholeWords_((flags & CellFindFlags::kWholeWords) != 0)
{
}

std::optional<std::size_t> CellFind::FindRaw(std::string_view text, std::size_t start) const
{
    // start is checked against the size first, so the unsigned subtraction cannot wrap.
    if (pattern_.empty() || start > text.size() || text.size() - start < pattern_.size())
        return std::nullopt;
    const auto same = [this](char a, char b) { return matchCase_ ? a == b : Upper(a) == Upper(b); };
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), pattern_.begin(), pattern_.end(), same);
    if (found == text.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - text.begin());
}

bool CellFind::IsWholeWord(std::string_view text, std::size_t at) const
{
    const std::size_t end = at + pattern_.size();
    const bool before = at == 0 || !IsWordCharacter(text[at - 1]);
    const bool after = end >= text.size() || !IsWordCharacter(text[end]);
    return before && after;
}

std::optional<std::size_t> CellFind::Find(std::string_view text, std::size_t start) const
{
    // A rejected match moves the search on by one byte, not the pattern's length, so overlapping
    // candidates are still tried.
    for (auto at = FindRaw(text, start); at; at = FindRaw(text, *at + 1)) {
        if (!wholeWords_ || IsWholeWord(text, *at))
            return at;
    }
    return std::nullopt;
}

int CellFind::Replace(std::string& text, std::string_view replacement, std::size_t start, std::size_t& end) const
{
    int count = 0;
    end = start;
    std::size_t from = start;
    while (from < text.size()) {
        const auto at = Find(text, from);
        if (!at)
            break;
        text.replace(*at, pattern_.size(), replacement);
        ++count;
        // Resuming after the inserted text keeps a replacement that contains the pattern from
        // matching again: "a" to "aa" in "aba" gives "aabaa", count 2.
        from = *at + replacement.size();
        end = from;
    }
    return count;
}
