// The STN claims steps: claims separated by lines of white space become paragraphs, their
// wrapped lines joined by one blank.

#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

TEST(StnClaims, ParagraphsAndTheFirstClaim)
{
    const struct {
        std::string text;
        Lines us;  // "USSTN:CM"
        Lines pct; // "PCTSTN:CM"
    } cases[] = {
        {"1. A hinge comprising a leaf and\n  a damper.  \n\n2. The hinge of claim 1.",
         {"CM|1|P:1. A hinge comprising a leaf and a damper.P:2. The hinge of claim 1.",
          "ECLM|0|1. A hinge comprising a leaf and a damper."},
         {"CMTX|1|P:1. A hinge comprising a leaf and a damper.P:2. The hinge of claim 1.",
          "CM|0|1. A hinge comprising a leaf and a damper."}},
        // CR LF pairs are one line end; runs of white-space lines close one paragraph.
        {"\r\n \t\r\n1. A.\r\n\r\n\r\n2. B.\r\n", {"CM|1|P:1. A.P:2. B.", "ECLM|0|1. A."},
         {"CMTX|1|P:1. A.P:2. B.", "CM|0|1. A."}},
        // The preamble before the claims is a paragraph of them, never the first claim.
        {"What is claimed is:\n\n1. A.\n\n2. B.",
         {"CM|1|P:What is claimed is:P:1. A.P:2. B.", "ECLM|0|1. A."},
         {"CMTX|1|P:What is claimed is:P:1. A.P:2. B.", "CM|0|1. A."}},
        // Without a numbered claim the first paragraph is the claim.
        {"I claim a hinge.", {"CM|1|P:I claim a hinge.", "ECLM|0|I claim a hinge."},
         {"CMTX|1|P:I claim a hinge.", "CM|0|I claim a hinge."}},
        {" \n\t\n", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        const USPatStepResult us = RunUSPatFieldStep("USSTN:CM", "CM", c.text);
        EXPECT_TRUE(us.consumed);
        EXPECT_EQ(us.items, c.us) << '"' << c.text << '"';
        const USPatStepResult pct = RunUSPatFieldStep("PCTSTN:CM", "CM", c.text);
        EXPECT_TRUE(pct.consumed);
        EXPECT_EQ(pct.items, c.pct) << '"' << c.text << '"';
    }
}
