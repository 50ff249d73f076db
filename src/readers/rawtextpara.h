#pragma once
// RawTextPara: one paragraph of a raw record's paragraph item, with the kind that the analysis
// turns into a text paragraph, a heading, a run-in heading or a subheading.

#include <string>

struct RawTextPara {
    // Kinds 0 and 3 both become plain text paragraphs; no reader makes 2 or 3.
    static constexpr int kText = 0;
    static constexpr int kHeading = 1;
    static constexpr int kRunInHeading = 2;
    static constexpr int kPlainText = 3;
    static constexpr int kSubheading = 4;

    std::string text;
    int kind = kText;
};
