#pragma once
// The development phases a "Development Phase" column sorts by: a list of patterns, each with
// its rank, kept in ascending order of the pattern; a pattern ending in '*' matches every text
// that begins with it. A text that matches no pattern ranks -1, before every listed phase.

#include <string>
#include <string_view>
#include <vector>

class PhaseRankList {
public:
    // ceasedHigh: discontinued, suspended and withdrawn phases rank above launched ones
    // ([Preferences] CeasedSortHigh).
    explicit PhaseRankList(bool ceasedHigh);
    // [Preferences] CeasedSortHigh of the program's settings (0 without an application).
    static bool CeasedSortHighSetting();

    // The rank of text; builds the list on first use.
    int RankOf(std::string_view text);
    // Adds a pattern (a trailing '*' makes it a prefix pattern) after the equal ones.
    void Add(std::string_view pattern, int rank);
    // -1 when pattern is ordered after text, 0 when it matches, 1 when it is ordered before.
    static int Match(std::string_view pattern, std::string_view text, bool prefix);
    // The rank of the first matching entry, -1 when none.
    int Lookup(std::string_view text) const;
    void Build();
    bool IsBuilt() const { return built_; }

private:
    struct Entry {
        std::string pattern;
        bool prefix = false;
        int rank = 0;
    };
    bool ceasedHigh_;
    bool built_ = false;
    std::vector<Entry> entries_;
};
