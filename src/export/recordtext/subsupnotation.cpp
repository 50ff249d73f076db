/*
 * Scans the text once from left to right and cuts it at each opening that has a later ")",
 * returning views that are valid only as long as the caller's text.
 */
#include "export/recordtext/subsupnotation.h"

std::vector<NotationPiece> SplitSubSupNotation(std::string_view text)
{
    std::vector<NotationPiece> pieces;
    auto addPiece = [&pieces](NotationPiece::Kind kind, std::string_view piece) {
        if (!piece.empty())
            pieces.push_back({kind, piece});
    };
    std::size_t plainStart = 0;
    std::size_t search = 0;
    while (search < text.size()) {
        const std::size_t sub = text.find("sub(", search);
        const std::size_t sup = text.find("sup(", search);
        // npos is the largest value, so the smaller position is the earlier opening, or the only
        // one.
        const std::size_t open = sub < sup ? sub : sup;
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find(')', open + 4);
        if (close == std::string_view::npos)
            break; // no later ")": the rest is plain text
        // In "H sub(2) O" the opening is at 2 and the close at 7: "H " and "2" are added here, "
        // O" after the loop.
        addPiece(NotationPiece::kPlain, text.substr(plainStart, open - plainStart));
        addPiece(open == sub ? NotationPiece::kSub : NotationPiece::kSup,
                 text.substr(open + 4, close - open - 4));
        plainStart = search = close + 1;
    }
    addPiece(NotationPiece::kPlain, text.substr(plainStart));
    return pieces;
}
