// The IDdb steps on the cells of IDdb's SmartSheet tables.
#include "familysteptesthelpers.h"

#include "analysis/iddb/iddbsteps.h"

#include <gtest/gtest.h>

namespace {

TEST(IddbSteps, FieldCases)
{
    ExpectStepCases({
        {"IDDB:Comp", "|URL:c?pCompCode=9876.|Acme Corp", {false, "Acme Corp", {"CD|0|9876"}}},
        {"IDDB:Comp", "|URL:c?pCompanyID=55|Acme Corp", {false, "Acme Corp", {"CD|0|55"}}, "3"},
        // The second generation's key is not the third's.
        {"IDDB:Comp", "|URL:c?pCompanyID=55|Acme Corp", {false, "Acme Corp", {}}},
        {"IDDB:Comp", "Acme Corp", {false, "Acme Corp", {}}},
        {"IDDB:Comp", "|URL:c?pCompCode=9876|", {true, "", {"CD|0|9876"}}},
        {"IDDB:Comp", "--", {true, "", {}}},
        {"IDDB:Stat", "LNF", {false, "Launched - New Formulation", {}}},
        {"IDDB:Stat", "C?", {false, "Clinical Trials", {}}},
        {"IDDB:Stat", "W", {false, "Withdrawn", {}}},
        {"IDDB:Stat", "XX", {false, "XX", {}}},
        {"IDDB:Stat", "c2", {false, "c2", {}}},
        {"IDDB:Stat", "--", {true, "", {}}},
        {"IDDB:Tech", "Oral formulation, tablet, Injectable", {false, "Oral formulation, tablet\nInjectable", {}}},
        {"IDDB:Tech", "Liposome\n, , Patch", {false, "Liposome\nPatch", {}}},
        {"IDDB:Tech", "", {true, "", {}}},
    });
}

TEST(IddbSteps, DrugAndPatentCellsGiveKeyAndTitle)
{
    TagDoc record;
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Drug", "DN", "|URL:/idd/drugreport?pDrugID=12345&x=1|Aspirin"}},
                            &record),
              (std::vector<std::string>{"AN|0|12345", "TI|0|Aspirin"}));
    EXPECT_STREQ(record.GetAccession(), "12345");
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Drug", "DN", "|URL:/idd/drugreport?pDrugID=12345&x=1|Aspirin", "3"}}),
              (std::vector<std::string>{"TI|0|Aspirin"}));
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Drug", "DN", "|URL:d?i_drugid=678|NP-1", "3"}}),
              (std::vector<std::string>{"AN|0|678", "TI|0|NP-1"}));
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Drug", "DN", "|URL:x?pDrugID=77|"}}),
              (std::vector<std::string>{"AN|0|77"}));
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Patent", "PN", "US-0012345"}}),
              (std::vector<std::string>{"PN|0|US 12345", "TI|0|Subject of patent US 12345"}));
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Patent", "PN", "US5000000"}, {"IDDB:Drug", "DN", "Aspirin"}}),
              (std::vector<std::string>{"PN|0|US5000000", "TI|0|Aspirin"}));
    EXPECT_EQ(AnalyseFields("IDDB", {{"IDDB:Drug", "DN", "--"}, {"IDDB:Patent", "PN", "--"}}),
              (std::vector<std::string>{}));
}

TEST(IddbSteps, StatusTableIsSortedForItsLookup)
{
    for (const char* code : {"C1", "C2", "C3", "C?", "DR", "DX", "L", "LNF", "LNI", "LX", "NDR", "PR",
                             "R", "RT", "S", "W"})
        EXPECT_NE(IddbStatusText(code), nullptr) << code;
    EXPECT_EQ(IddbStatusText(std::string("C2\0x", 4)), nullptr);
}

} // namespace
