/*
 * Compiles a pattern into a row of elements, each a set of accepted bytes with a repeat, and
 * searches by following the possible matches side by side. State n means that element n is the
 * next to try, and the state after the last element is a complete match. For each state Find keeps
 * only the earliest match start. The constructor parses first and then derives the first bytes,
 * which let Find jump over text where no match can begin. Find keeps its working data local, so
 * searches do not affect one another.
 */
#include "records/text/textpattern.h"

#include <algorithm>
#include <limits>

namespace {

// The largest value, so that any real start compares as earlier and replaces it.
constexpr std::size_t kNoThread = std::numeric_limits<std::size_t>::max();

bool IsRepeatChar(char c)
{
    return c == '*' || c == '+' || c == '?';
}

} // namespace

TextPattern::TextPattern(std::string_view pattern)
{
    valid_ = Parse(pattern);
    if (!valid_)
        elements_.clear();
    CollectFirstBytes();
}

void TextPattern::CollectFirstBytes()
{
    canSkip_ = valid_ && !MatchesEmpty();
    if (!canSkip_)
        return;
    // A match may begin with any element up to and including the first that cannot be skipped:
    // "a*b?cd" gives a, b and c.
    for (const Element& e : elements_) {
        firstBytes_ |= e.bytes;
        if (e.repeat == Repeat::Once)
            break;
    }
    if (firstBytes_.count() == 1)
        for (int c = 0; c < 256; ++c)
            if (firstBytes_.test(static_cast<std::size_t>(c)))
                onlyFirstByte_ = c;
}

std::size_t TextPattern::NextCandidate(std::string_view text, std::size_t p) const
{
    const auto isStart = [&](std::size_t at) {
        return firstBytes_.test(static_cast<unsigned char>(text[at])) &&
               (!atLineStart_ || at == 0 || text[at - 1] == '\n');
    };
    // A plain byte search cannot check for a line start, so it serves only patterns without "^".
    if (onlyFirstByte_ >= 0 && !atLineStart_) {
        const std::size_t at = text.find(static_cast<char>(onlyFirstByte_), p);
        return at == std::string_view::npos ? text.size() : at;
    }
    while (p < text.size() && !isStart(p))
        ++p;
    return p;
}

bool TextPattern::ParseClass(std::string_view pattern, std::size_t& i, std::bitset<256>& bytes)
{
    // i is just past the "["; on success it is left on the closing "]".
    bool negate = i < pattern.size() && pattern[i] == '^';
    if (negate)
        ++i;
    bool first = true;
    // A "]" in first place is a member, not the end: "[]a]" accepts "]" and a.
    while (i < pattern.size() && (pattern[i] != ']' || first)) {
        first = false;
        unsigned char lo = static_cast<unsigned char>(pattern[i]);
        if (lo == '\\') {
            if (++i >= pattern.size())
                return false;
            lo = static_cast<unsigned char>(pattern[i]);
        }
        unsigned char hi = lo;
        // A "-" just before the closing "]" is an ordinary member, so "[a-]" accepts a and "-".
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            i += 2;
            hi = static_cast<unsigned char>(pattern[i]);
            if (hi == '\\') {
                if (++i >= pattern.size())
                    return false;
                hi = static_cast<unsigned char>(pattern[i]);
            }
            if (hi < lo)
                return false;
        }
        // c is wider than a byte, since a byte counter could not pass a hi of 255 and the loop
        // would not end.
        for (unsigned c = lo; c <= hi; ++c)
            bytes.set(c);
        ++i;
    }
    if (i >= pattern.size())
        return false;
    if (negate)
        bytes.flip();
    return true;
}

bool TextPattern::Parse(std::string_view pattern)
{
    std::size_t i = 0;
    if (!pattern.empty() && pattern[0] == '^') {
        atLineStart_ = true;
        i = 1;
    }
    std::size_t end = pattern.size();
    // A final unescaped "$" anchors the end; an escaped one ("\$") is a dollar sign.
    if (end > i && pattern[end - 1] == '$') {
        // An even number of backslashes escape one another: "a\\$" is a, a backslash and the
        // anchor, while in "a\$" the dollar sign itself is escaped.
        std::size_t backslashes = 0;
        for (std::size_t k = end - 1; k > i && pattern[k - 1] == '\\'; --k)
            ++backslashes;
        if (backslashes % 2 == 0) {
            atLineEnd_ = true;
            --end;
        }
    }
    pattern = pattern.substr(0, end);
    while (i < pattern.size()) {
        Element e;
        char c = pattern[i];
        // This also refuses a second repeat, as in "a**", because the first one was consumed with
        // its element.
        if (IsRepeatChar(c))
            return false;
        if (c == '.') {
            e.bytes.set();
        } else if (c == '[') {
            ++i;
            if (!ParseClass(pattern, i, e.bytes))
                return false;
        } else if (c == '\\') {
            if (++i >= pattern.size())
                return false;
            e.bytes.set(static_cast<unsigned char>(pattern[i]));
        } else {
            e.bytes.set(static_cast<unsigned char>(c));
        }
        ++i;
        if (i < pattern.size() && IsRepeatChar(pattern[i])) {
            char r = pattern[i++];
            if (r == '+') {
                elements_.push_back(e); // x+ is x followed by x*
                e.repeat = Repeat::Many;
            } else {
                e.repeat = r == '*' ? Repeat::Many : Repeat::Optional;
            }
        }
        elements_.push_back(e);
    }
    return true;
}

bool TextPattern::MatchesEmpty() const
{
    if (!valid_)
        return false;
    return std::all_of(elements_.begin(), elements_.end(),
                       [](const Element& e) { return e.repeat != Repeat::Once; });
}

void TextPattern::Enter(std::vector<std::size_t>& starts, std::size_t state,
                        std::size_t start) const
{
    // An earlier start in the same state has the same future and wins (leftmost match).
    while (starts[state] > start) {
        starts[state] = start;
        // A state that must consume a byte ends the walk; one that may be skipped passes the start
        // on, so for "a?b" entering state 0 also enters state 1.
        if (state == elements_.size() || elements_[state].repeat == Repeat::Once)
            return;
        ++state;
    }
}

std::optional<TextPattern::Match> TextPattern::Find(std::string_view text, std::size_t from) const
{
    if (!valid_ || from > text.size())
        return std::nullopt;
    const std::size_t accept = elements_.size();
    std::vector<std::size_t> current(accept + 1, kNoThread);
    std::vector<std::size_t> next(accept + 1, kNoThread);
    std::size_t bestStart = kNoThread;
    std::size_t bestEnd = 0;

    bool threads = false; // a state holds a match under way
    // p runs up to and including text.size(), where a match can end although no byte is left to
    // read.
    for (std::size_t p = from;; ++p) {
        // With nothing under way, the bytes that cannot begin a match are passed over whole:
        // the search below would only find them dead one by one.
        if (canSkip_ && !threads && bestStart == kNoThread)
            p = NextCandidate(text, p);
        bool lineStart = p == 0 || text[p - 1] == '\n';
        if (bestStart == kNoThread && (!atLineStart_ || lineStart))
            Enter(current, 0, p);

        bool lineEnd = p == text.size() || text[p] == '\n';
        std::size_t s = current[accept];
        if (s != kNoThread && (!atLineEnd_ || lineEnd)) {
            // An equal start with a later end makes the match longer: "ab*" in "xabbc" is found at
            // 1 with end 2, then 3, then 4, and the result has length 3.
            if (s < bestStart || (s == bestStart && p > bestEnd)) {
                bestStart = s;
                bestEnd = p;
            }
        }
        bool alive = false;
        for (std::size_t state = 0; state < accept; ++state) {
            if (current[state] != kNoThread && current[state] > bestStart)
                current[state] = kNoThread; // cannot beat the match found
            alive = alive || current[state] != kNoThread;
        }
        if (p == text.size() || (!alive && bestStart != kNoThread))
            break;

        std::fill(next.begin(), next.end(), kNoThread);
        unsigned char c = static_cast<unsigned char>(text[p]);
        threads = false;
        for (std::size_t state = 0; state < accept; ++state) {
            if (current[state] == kNoThread || !elements_[state].bytes.test(c))
                continue;
            bool stays = elements_[state].repeat == Repeat::Many;
            Enter(next, stays ? state : state + 1, current[state]);
            // Entering the accept state counts too; otherwise NextCandidate could jump past the
            // position where that match is recorded.
            threads = true;
        }
        current.swap(next);
    }
    if (bestStart == kNoThread)
        return std::nullopt;
    return Match{bestStart, bestEnd - bestStart};
}
