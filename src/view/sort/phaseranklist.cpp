/*
 * Turns a development phase text into a rank by walking a sorted list of patterns up to the first
 * match. The first RankOf call builds the list from a fixed table, and Add keeps it sorted without
 * regard to case. Lookup depends on that order to stop early, so Match and PatternLess must order
 * patterns alike.
 */
#include "view/sort/phaseranklist.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <algorithm>

namespace {

std::size_t SkipSpace(std::string_view s, std::size_t i)
{
    while (i < s.size() && IsWhiteSpace(s[i]))
        ++i;
    return i;
}

// Case-insensitive order of the stored patterns.
bool PatternLess(std::string_view a, std::string_view b)
{
    return CompareIgnoringAsciiCase(a, b) < 0;
}

struct Phase {
    int rank;
    bool ceased; // moves up by 100 with CeasedSortHigh
    std::vector<const char*> patterns;
};

const std::vector<Phase>& Phases()
{
    // The order of the lines does not matter, since Add sorts the patterns. Ceased phases rank 15
    // to 28, below research at 30; with 100 added they rank 115 to 128, above launched at 100.
    static const std::vector<Phase> phases = {
        {30, false, {"research *"}},
        {32, false, {"biological *"}},
        {35, false, {"no devel*"}},
        {40, false, {"pre-clin*", "preclin*", "pre clin*", "discov*"}},
        {50, false, {"phase i *", "phase 1 *", "1", "I", "pi"}},
        {55, false, {"phase i/ii *"}},
        {60, false, {"phase ii *", "phase 2 *", "2", "II", "pii"}},
        {65, false, {"phase ii/iii *"}},
        {70, false, {"phase iii *", "phase 3 *", "3", "III", "piii"}},
        {80, false, {"phase iv *", "phase 4 *", "4", "IV", "piv"}},
        {85, false, {"clin*"}},
        {90, false, {"pre-regis*", "preregis*", "pre regis*", "pending app*"}},
        {95, false, {"regist*"}},
        {100, false, {"laun*", "market*", "approved"}},
        {15, true, {"discontinued", "discontinued phase unk*"}},
        {16, true, {"discontinued preclin*"}},
        {17, true, {"discontinued i *"}},
        {18, true, {"discontinued ii *"}},
        {19, true, {"discontinued iii *"}},
        {20, true, {"discontinued clin*"}},
        {21, true, {"discontinued prereg*"}},
        {22, true, {"discontinued reg*"}},
        {23, true, {"suspended", "suspended phase unk*"}},
        {24, true, {"suspended preclin*"}},
        {25, true, {"suspended i *"}},
        {26, true, {"suspended ii *"}},
        {27, true, {"suspended iii *"}},
        {28, true, {"withdrawn"}},
        {0, false, {"unknown *"}},
    };
    return phases;
}

} // namespace

PhaseRankList::PhaseRankList(bool ceasedHigh) : ceasedHigh_(ceasedHigh) {}

bool PhaseRankList::CeasedSortHighSetting()
{
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Preferences", "CeasedSortHigh", 0, app->IniPath()) != 0;
}

int PhaseRankList::RankOf(std::string_view text)
{
    if (!built_)
        Build();
    return Lookup(text);
}

void PhaseRankList::Add(std::string_view pattern, int rank)
{
    Entry entry;
    // Only a '*' at the very end counts, and it is not stored: "laun*" becomes the prefix "laun",
    // and "phase i *" keeps its trailing blank.
    entry.prefix = !pattern.empty() && pattern.back() == '*';
    if (entry.prefix)
        pattern.remove_suffix(1);
    entry.pattern = std::string(pattern);
    entry.rank = rank;
    // upper_bound places a new pattern behind equal ones, so the earlier of two equal patterns is
    // tried first.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.pattern,
                                     [](const std::string& p, const Entry& e) { return PatternLess(p, e.pattern); });
    entries_.insert(at, std::move(entry));
}

int PhaseRankList::Match(std::string_view p, std::string_view t, bool prefix)
{
    std::size_t i = SkipSpace(p, 0);
    std::size_t j = SkipSpace(t, 0);
    while (i < p.size() && j < t.size()) {
        if (!IsWhiteSpace(p[i])) {
            if (IsWhiteSpace(t[j]))
                return -1;
            // Compared as unsigned, so bytes above 127 sort after the ASCII letters instead of
            // before them.
            const auto pc = static_cast<unsigned char>(ToAsciiLower(p[i]));
            const auto tc = static_cast<unsigned char>(ToAsciiLower(t[j]));
            if (tc < pc)
                return -1;
            if (pc < tc)
                return 1;
            ++i;
            ++j;
        } else {
            // A blank in the pattern needs one in the text: "phase i " does not match "Phase II"
            // and is ordered before it. One pattern blank takes a whole run of text blanks.
            if (!IsWhiteSpace(t[j]))
                return 1;
            j = SkipSpace(t, j);
            ++i;
        }
    }
    // The pattern is used up. A prefix accepts whatever follows; a full pattern accepts only
    // blanks, so "pi" matches "PI " but not "PII".
    if (i >= p.size()) {
        if (prefix)
            return 0;
        return SkipSpace(t, j) < t.size() ? 1 : 0;
    }
    // The text ended first. Blanks left in the pattern do not count, so "research *" also matches
    // plain "Research".
    return SkipSpace(p, i) < p.size() ? -1 : 0;
}

int PhaseRankList::Lookup(std::string_view text) const
{
    for (const Entry& e : entries_) {
        const int m = Match(e.pattern, text, e.prefix);
        if (m == 0)
            return e.rank;
        // This pattern already sorts after the text, and so do the later ones. "Phase I/II" passes
        // "phase i " with 1, then meets "phase i/ii " with 0 and ranks 55.
        if (m < 0)
            return -1;
    }
    return -1;
}

void PhaseRankList::Build()
{
    // Starts from an empty list, so patterns added before the first RankOf call do not survive it.
    entries_.clear();
    const int ceased = ceasedHigh_ ? 100 : 0;
    for (const Phase& phase : Phases()) {
        for (const char* pattern : phase.patterns)
            Add(pattern, phase.rank + (phase.ceased ? ceased : 0));
    }
    built_ = true;
}
