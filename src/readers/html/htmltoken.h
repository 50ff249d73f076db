#pragma once
// The tokens of the HTML table reader's scanner: the few tags of a search-result table page it
// knows, text, and everything else.

namespace htmltoken {
constexpr int kEnd = 0;    // end of input
constexpr int kText = 1;
constexpr int kTr = 2;
constexpr int kTh = 3;
constexpr int kTd = 4;
constexpr int kFont = 5;
constexpr int kTable = 6;
constexpr int kMarker = 7; // the identification comment, "<!--VORLIN ...>"
constexpr int kScript = 8;
constexpr int kTitle = 9;
constexpr int kA = 10;
constexpr int kForm = 11;
constexpr int kBody = 12;
constexpr int kBr = 13;
constexpr int kImg = 14;
constexpr int kOther = 15; // any other tag
} // namespace htmltoken
