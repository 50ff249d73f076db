#pragma once
// Another program's HTML rendering of a copy (text/html, UTF-8). A spreadsheet puts a copied
// range there as one table, which keeps what its text rendering loses: line breaks inside a
// cell (as <br>) and every character. A browser puts there whatever was selected.
//
// The reader is a scanner, no parser: tags, comments, character references and text. It keeps
// the cells of a table that stands alone (one table at the top level, nothing but white space
// outside it), with their spans (colspan and rowspan, each at most kMaxSpan) laid out as empty
// cells, and the visible text of the whole document for anything else. What a script, a style
// sheet or the document's head holds is not text. Every byte is outside input: the scan is
// linear, and a table of more than kMaxCells cells is no table.

#include "view/clipboard/cliptext.h"

#include <cstddef>
#include <string>
#include <string_view>

struct HtmlClip {
    // One table standing alone: its rows of cells (UTF-8), each cell's white space runs as one
    // blank, <br> and the paragraphs inside it as LF, trimmed at both ends.
    bool isTable = false;
    TextGrid cells;
    // The visible text of the document, with a LF for each <br> and between blocks (UTF-8).
    std::string text;
};

inline constexpr int kMaxSpan = 1000;
inline constexpr std::size_t kMaxCells = 1'000'000;

HtmlClip ReadHtmlClip(std::string_view html);
