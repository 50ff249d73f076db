// The PLUSPAT and FAMPAT steps and their intermediate: publication, application and priority
// lines, designated states, assignees, titles and abstracts, field by field and over a record.
#include "analysis/questel/pluspatintermediate.h"
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

TEST(PlusPatSteps, FactoryServesBothDatabaseCodes)
{
    for (const char* code : {"PLUS", "FAMPAT"}) {
        auto intermediate = FamilyIntermediate(code);
        EXPECT_NE(dynamic_cast<PlusPatIntermediate*>(intermediate.get()), nullptr) << code;
    }
}

TEST(PlusPatSteps, SecondPublicationFieldJoinsTheFirstAndKeepsItsNumber)
{
    TagDoc record;
    const Items items = AnalyseFields(
        "PLUS",
        {
            {"PLUS:PI", "PI", "FR2851234 A1 20040820 [FR2851234]\nUS2004167890 A1 20040826"},
            {"PLUS:PI", "PI", "EP1456789 A1 20040915\nus6000001 B1 20051011"},
        },
        &record);
    EXPECT_EQ(items, (Items{
                         "PNUM|0|FR2851234",
                         "USPN|0|US2004167890\nus6000001",
                         "PI|0|FR2851234\tA1\t20040820\nUS2004167890\tA1\t20040826\n"
                         "EP1456789\tA1\t20040915\nus6000001\tB1\t20051011",
                     }));
    EXPECT_STREQ(record.GetAccession(), "FR2851234");
}

TEST(PlusPatSteps, PublicationLines)
{
    struct Case {
        const char* text;
        bool consumed;
        const char* lines;
        Items items;
    };
    const Case cases[] = {
        // The bracketed number of the fourth part names the publication.
        {"FR2851234 A1 20040820 [FR-2851234]", false, "FR-2851234\tA1\t20040820",
         {"PNUM|0|FR-2851234"}},
        // A bracket without its end takes the rest; an empty bracket changes nothing.
        {"WO2004071234 A1 20040826 [WO200471234", false, "WO200471234\tA1\t20040826",
         {"PNUM|0|WO200471234"}},
        {"JP2004123 A 20040101 []", false, "JP2004123\tA\t20040101", {"PNUM|0|JP2004123"}},
        // A line that is only a number, and lines between form feeds.
        {"DE10234567\fUS7000000 B2", false, "DE10234567\t\t\nUS7000000\tB2\t",
         {"PNUM|0|DE10234567", "USPN|0|US7000000"}},
        {"", true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto intermediate = FamilyIntermediate("PLUS");
        EXPECT_EQ(RunOnNewRecord("PLUS:PI", "PI", c.text, "", intermediate.get()),
                  (FamilyStepResult{c.consumed, c.lines, c.items}));
    }
}

TEST(PlusPatSteps, FamPublicationLinesAreWordsWithNormalisedNumbers)
{
    // Runs of blanks are one separator; a fifth word is dropped.
    const FamilyStepResult result =
        RunOnNewRecord("FAM:PI", "PI", "FR2851234  A1 20040820 [FR2851234] extra\n"
                                       "US2006012345 A1 20060119 [US20060012345]");
    EXPECT_FALSE(result.consumed);
    EXPECT_EQ(result.text, "FR 2851234\tA1\t20040820\nUS 20060012345\tA1\t20060119");
    EXPECT_EQ(result.items, (Items{"PNUM|0|FR 2851234", "USPN|0|US 20060012345"}));
}

TEST(PlusPatSteps, DesignatedStates)
{
    struct Case {
        std::vector<FamilyField> fields;
        Items items;
    };
    const Case cases[] = {
        // States before any publication: an empty publication column.
        {{{"PLUS:DS", "DS", "AT BE CH DE"}}, {"DS|0|\t-\tAT BE CH DE"}},
        {{{"PLUS:PI", "PI", "EP1456789 A1 20040915"}, {"PLUS:DS", "DS", "DE FR GB"}},
         {"PNUM|0|EP1456789", "PI|0|EP1456789\tA1\t20040915", "DS|0|EP1456789\t-\tDE FR GB"}},
        {{{"PLUS:DS", "DS", "(WO2004071234) AE AG AL"}, {"PLUS:DS", "DS", "(EP1456789) DE FR"}},
         {"DS|0|WO2004071234\t-\t AE AG AL\nEP1456789\t-\t DE FR"}},
        // A parenthesis that does not close before the end adds nothing.
        {{{"PLUS:DS", "DS", "(WO2004071234 AE"}, {"PLUS:DS", "DS", "(WO1)"}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyseFields("PLUS", c.fields), c.items);
}

TEST(PlusPatSteps, ApplicationAndPriorityLines)
{
    struct Case {
        const char* step;
        const char* text;
        const char* arg;
        const char* lines;
        Items items;
    };
    const Case cases[] = {
        // A single number, and a list whose first entry ends in ";", gather no dates.
        {"PLUS:AP", "FR20030001234", "P", "FR20030001234", {}},
        {"PLUS:AP", "FR0301234; US2003456789;\nEP1", "P", "FR0301234\nUS2003456789\nEP1", {}},
        // Columns two blanks apart; the bracket takes the number's place.
        {"PLUS:AP", "FR20030001234  20030214  [2003FR-0001234]\nUS20040012  20040110", "P",
         "2003FR-0001234\t20030214\nUS20040012\t20040110", {"PRD|0|2003-02-14"}},
        {"PLUS:AP", "FR20030001234  20030214\nUS20040012  20040110", "", 
         "FR20030001234\t20030214\nUS20040012\t20040110", {}},
        // FAMPAT's single blanks; "X" forces the bracket rule on the third word.
        {"FAM:AP", "FR20030001234 20030214 [2003FR-0001234]\nUS2002123 20020301 x", "P",
         "2003FR-0001234\t20030214\nUS2002123\t20020301", {"PRD|0|2002-03-01"}},
        {"FAM:AP", "FR20030001234 20030214 (2003FR-0001234)", "XP",
         "2003FR-0001234)\t20030214", {"PRD|0|2003-02-14"}},
        {"FAM:AP", "FR20030001234 notadate", "P", "FR20030001234\tnotadate", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto intermediate = FamilyIntermediate("FAMPAT");
        EXPECT_EQ(RunOnNewRecord(c.step, "AP", c.text, c.arg, intermediate.get()),
                  (FamilyStepResult{false, c.lines, c.items}));
    }
}

TEST(PlusPatSteps, AssigneesTitlesAndAbstracts)
{
    struct Case {
        const char* step;
        const char* text;
        const char* lines;
    };
    const Case cases[] = {
        {"PLUS:PA", "(A1) SOCIETE DOSAGE SA; MARTIN PAUL ;", "SOCIETE DOSAGE SA\nMARTIN PAUL"},
        {"PLUS:PA", "PUMPCO INC", "PUMPCO INC"},
        {"PLUS:TI", "(A1) Dispositif de dosage\npour liquides\n(EN)   Dosing device",
         "Dispositif de dosage pour liquides\nDosing device"},
        {"PLUS:TI", "Dosing pump\n(without close", "Dosing pump\n(without close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunOnNewRecord(c.step, "X", c.text), (FamilyStepResult{false, c.lines, {}}));
    }
    // Merged into an assignee item the record holds: consumed.
    EXPECT_EQ(AnalyseFields("", {{"PLUS:PA", "PA", "(A1) FIRST SA"},
                                 {"PLUS:PA", "PA", "(B1) SECOND AG; THIRD", "PA"}}),
              (Items{"PA|0|FIRST SA\nSECOND AG\nTHIRD"}));
    // Only the first non-empty abstract of a record stays.
    EXPECT_EQ(AnalyseFields("PLUS", {{"PLUS:AB", "AB", ""},
                                     {"PLUS:AB", "AB", "First abstract."},
                                     {"PLUS:AB", "AB", "Second abstract."}}),
              (Items{"AB|0|First abstract."}));
}

TEST(PlusPatSteps, IntermediateOfAnotherClassKeepsTheText)
{
    struct Other : AnalysisIntermediate {
        bool Finish(TagDoc*) override { return true; }
    } other;
    for (const char* step : {"PLUS:AB", "PLUS:DS"})
        EXPECT_EQ(RunOnNewRecord(step, "X", "DE FR", "", &other),
                  (FamilyStepResult{false, "DE FR", {}}));
    // Dates are not gathered, the lines still made.
    EXPECT_EQ(RunOnNewRecord("FAM:AP", "PR", "FR1 20030214", "P", &other),
              (FamilyStepResult{false, "FR1\t20030214", {}}));
}

} // namespace
