/*
 * Squeezes runs of the space character to one; tabs and line feeds stay.
 */
#include "analysis/collapsewhitespace.h"

void CollapseWhitespace(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ') {
            // Stays false at the start, dropping leading blanks.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    text = std::move(out);
}
