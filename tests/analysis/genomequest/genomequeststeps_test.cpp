// The GenomeQuest steps on the patent annotations, whose line breaks are backslash-n.
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(GenomeQuestSteps, Cases)
{
    ExpectStepCases({
        {"GENE:PC",
         R"(International Classification: A61K 31/00; C07D 213/00\nUS Classification: 514/12\nEuropean Classification: A61K)",
         {true, "", {"IPC|0|A61K 31/00\nC07D 213/00", "USC|0|514/12", "ECLA|0|A61K"}}},
        {"GENE:PC", "US Classification: 514/12", {true, "", {"USC|0|514/12"}}},
        {"GENE:PC", R"(International Classification:  \nUS Classification: ;)", {true, "", {}}},
        {"GENE:PN", "US2004012345A1", {false, "US2004012345A1", {"PI|0|US2004012345A1"}}},
        {"GENE:PRAI", "2001-05-03 US 2001123456; 2000-11-30 EP 00123456",
         {true, "", {"PRD|0|2000-11-30", "PRAI|0|US 2001123456\t2001-05-03\nEP 00123456\t2000-11-30"}}},
        {"GENE:PRAI", "US2001123456; soon JP1", {true, "", {"PRAI|0|US2001123456\t\nJP1\tsoon"}}},
        {"GENE:CT",
         R"(1. A method of <B>x</B>\ncomprising y\n2. (canceled)\n3. The method)",
         {true, "", {"CLM|0|1. A method of x comprising y",
                     "CL|1|P:1. A method of x comprising yP:2. (canceled)P:3. The method"}}},
        {"GENE:CT", R"(1. (cancelled)\n2. A kit)",
         {true, "", {"CLM|0|2. A kit", "CL|1|P:1. (cancelled)P:2. A kit"}}},
        {"GENE:CT", R"(\n\n)", {true, "", {}}},
    });
    for (const char* step : {"GENE:PC", "GENE:PN", "GENE:PRAI", "GENE:CT"})
        EXPECT_EQ(RunOnNewRecord(step, "T", ""), (FamilyStepResult{true, "", {}})) << step;
}

} // namespace
