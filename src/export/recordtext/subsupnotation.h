#pragma once
// The sub() and sup() notation of record texts: "H sub(2) O" shows the 2 lowered, "x sup(2)"
// raised. Lower case only, found anywhere (also inside a word); the first ")" after the
// opening ends it, without nesting; an opening without a later ")" is plain text.

#include <string_view>
#include <vector>

struct NotationPiece {
    enum Kind { kPlain, kSub, kSup };
    Kind kind = kPlain;
    std::string_view text; // a view into the converted text
};

// The text cut into plain, lowered and raised pieces, in order; empty pieces are left out.
std::vector<NotationPiece> SplitSubSupNotation(std::string_view text);
