// The bibliographic steps: BIOSIS patent information and the author fields of COMPENDEX and
// RAPRA with their affiliations.
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a step, its input, and the expected flag, rewritten text and added items. The
// flag is true just for the empty and blank inputs, which stay unchanged and add nothing.
TEST(BibliographicSteps, Cases)
{
    // For patents, the number and date end up two tabs apart: "US 5000000 March 19, 1991" gives
    // "US 5000000", two tabs and "1991-03-19". An unreadable date such as "sometime" is kept as it
    // stands, and lower-case "us5000000" gets no USPN item. For authors, an unfinished "(" is
    // dropped and adds no CS item.
    ExpectStepCases({
        {"BIOSIS:PISTN", "US 5000000 March 19, 1991",
         {false, "US 5000000\t\t1991-03-19",
          {"PNUM|0|US 5000000", "USPN|0|US 5000000", "PDATE|0|1991-03-19"}}},
        {"BIOSIS:PISTN", "EP0100000 May 2, 1984",
         {false, "EP0100000\t\t1984-05-02", {"PNUM|0|EP0100000", "PDATE|0|1984-05-02"}}},
        {"BIOSIS:PISTN", "5000000", {false, "5000000\t\t", {"PNUM|0|5000000"}}},
        {"BIOSIS:PISTN", "US 5000000", {false, "US 5000000\t\t", {"PNUM|0|US 5000000", "USPN|0|US 5000000"}}},
        {"BIOSIS:PISTN", "us5000000 sometime", {false, "us5000000\t\tsometime", {"PNUM|0|us5000000", "PDATE|0|sometime"}}},
        {"BIOSIS:PISTN", "", {true, "", {}}},
        {"BIOSIS:PISTN", "   ", {true, "   ", {}}},
        {"COMPENDEX:AU", "Smith, J. (Univ. A); Doe, B. (Inst. B)",
         {false, "Smith, J.\nDoe, B.", {"CS|0|Univ. A\nInst. B"}}},
        {"COMPENDEX:AU", "Smith, J.; Doe, B. (", {false, "Smith, J.\nDoe, B.", {}}},
        {"COMPENDEX:AU", "", {true, "", {}}},
        {"RAPRA:AU", "Smith J; Doe B (Univ. A; Inst. B)",
         {false, "Smith J\nDoe B", {"CS|0|Univ. A\nInst. B"}}},
        {"RAPRA:AU", "Smith J (", {false, "Smith J", {}}},
        {"RAPRA:AU", "Smith J", {false, "Smith J", {}}},
    });
}

} // namespace
