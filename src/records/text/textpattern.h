#pragma once
// The regular expressions the text edits use, in the class library's small pattern syntax:
//
//   c      the byte c                .      any byte
//   [abc]  one of the bytes listed   [^abc] any byte not listed   ([a-z] gives a range)
//   x*     zero or more x            x+     one or more x         x?     zero or one x
//   \c     the byte c itself (so "\." is a dot)
//   ^      at the pattern's start: the match begins where a line begins (the text's start,
//          or just after a line feed)
//   $      at the pattern's end: the match ends where a line ends (the text's end, or just
//          before a line feed)
//
// There are no groups or alternatives, so a match is found in one pass over the text
// (leftmost, then longest) with no backtracking, whatever the text holds.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>
#include <bitset>

class TextPattern {
public:
    struct Match {
        std::size_t position;
        std::size_t length;
    };

    explicit TextPattern(std::string_view pattern);

    // False for a malformed pattern (an unclosed "[", a repeat with nothing before it, a
    // trailing "\"); such a pattern never matches.
    bool IsValid() const { return valid_; }
    // Whether the pattern can match an empty text somewhere. Replacing every match of such a
    // pattern would find the same place forever, so the edits refuse it.
    bool MatchesEmpty() const;

    // The leftmost, longest match that starts at or after from.
    std::optional<Match> Find(std::string_view text, std::size_t from = 0) const;

private:
    enum class Repeat { Once, Optional, Many };
    struct Element {
        std::bitset<256> bytes;
        Repeat repeat = Repeat::Once;
    };

    bool Parse(std::string_view pattern);
    // The bytes a match can begin with, for skipping the text between candidates.
    void CollectFirstBytes();
    // The first position at or after p where a match could begin; text.size() when none.
    std::size_t NextCandidate(std::string_view text, std::size_t p) const;
    static bool ParseClass(std::string_view pattern, std::size_t& i, std::bitset<256>& bytes);
    // Enters state with the given match start, following the states that may be skipped.
    void Enter(std::vector<std::size_t>& starts, std::size_t state, std::size_t start) const;

    std::vector<Element> elements_;
    std::bitset<256> firstBytes_; // what the first element that must match accepts, or one
                                  // of the optional ones before it
    int onlyFirstByte_ = -1;      // that set's one byte, when it holds only one
    bool canSkip_ = false;        // a match is at least one byte long
    bool atLineStart_ = false;
    bool atLineEnd_ = false;
    bool valid_ = false;
};
