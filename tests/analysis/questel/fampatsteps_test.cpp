// The FamPat field steps: inventors, publications, priorities, applications and cited
// references, as tables of field texts and the items they give.
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

TEST(FamPatSteps, PublicationLines)
{
    ExpectStepCases({
        {"QOFPAT:PI", "FR2851234 A1 20040820 [FR2851234]",
         {false, "FR2851234\tA1\t20040820", {"PNUM|0|FR2851234"}}},
        // A number alone has no TAB and names no publication.
        {"QOFPAT:PI", "FR2851234", {false, "FR2851234", {}}},
        {"QOFPAT:PI", "WO2004071234 A1 20040826\nUS2006012345 A1 20060119 [US20060012345]",
         {false, "WO2004071234\tA1\t20040826\nUS2006012345\tA1\t20060119",
          {"PNUM|0|WO2004071234", "USPN|0|US2006012345"}}},
        {"QOFPAT:PI", "", {true, "", {}}},
    });
    TagDoc record;
    std::string text = "EP1456789 A1 20040915";
    RunFamilyStep("QOFPAT:PI", record, nullptr, "PI", text, "");
    EXPECT_STREQ(record.GetAccession(), "EP1456789");
}

TEST(FamPatSteps, PriorityAndApplicationLines)
{
    ExpectStepCases({
        // The date keeps the blank it stood behind.
        {"QOFPAT:PR", "FR0301234 2003-02-14\nUS0512345 2002-11-30",
         {false, "FR0301234\t 2003-02-14\nUS0512345\t 2002-11-30", {"PRD|0|2002-11-30"}}},
        // Date before the bracketed number, which is normalised; a bracket without end keeps
        // the whole number.
        {"QOFPAT:PR", "FR 2003-02-14 [2003FR-0001234]\nUS 2001-05-03 [2001US-0123456",
         {false, "FR 2003-1234\t2003-02-14\nUS 2001-123456\t2001-05-03", {"PRD|0|2001-05-03"}}},
        // A date after today is never the earliest.
        {"QOFPAT:PR", "FR0301234 2999-01-01", {false, "FR0301234\t 2999-01-01", {}}},
        {"QOFPAT:PR", "FR0301234", {false, "FR0301234\t", {}}},
        {"QOFPAT:AP", "FR0301234 2003-02-14", {false, "FR0301234\t 2003-02-14", {}}},
    });
}

TEST(FamPatSteps, InventorsAndReferences)
{
    ExpectStepCases({
        // A line without address is a name all the same, a "/" at its start is no separator.
        {"QOFPAT:IN", "DUPONT JEAN / 12 RUE X, PARIS\nMARTIN PAUL/LYON\n/NO NAME\nNOSLASH",
         {false, "DUPONT JEAN\nMARTIN PAUL\n/NO NAME\nNOSLASH", {}}},
        {"QOFPAT:IN", "DUPONT JEAN / PARIS",
         {false, "DUPONT JEAN", {"INA|0|DUPONT JEAN / PARIS"}}, "INA"},
        {"QOFPAT:REP", "US5000000(A); (X) EP1 ; WO2000012345 (A1) ;;",
         {false, "US5000000 (A)\n(X) EP1\nWO2000012345  (A1)", {}}},
        {"QOFPAT:REP", "EP1(", {false, "EP1(", {}}},
    });
}

} // namespace
