// The IFI CLAIMS steps of the STN, Questel-Orbit and Dialog records, one table of field texts
// and what they give per host, and the Dialog sub-fields gathered across one record.
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the step name, the field text and what must come out: whether the step consumed
// the field, the text it leaves, and the added items as tag, type and value between bars. A field
// that is not consumed still becomes an item of its own, so CLAIMS:PI leaves just the patent
// number as text and writes number, kind and date into a separate PI item.
TEST(ClaimsStnSteps, Cases)
{
    // A missing kind or date in a PI row is a single blank, so the columns keep their places. PRD
    // takes the earliest priority date: 19880101 and 19871215 give 1987-12-15. Of the three lines
    // in the first REP row the bare US has no number and is dropped, which leaves NREP at 2, and
    // NREPU counts the one US patent. In CT only the compound terms stay as text, so a field with
    // general terms alone is consumed.
    ExpectStepCases({
        {"CLAIMS:PI", "US 5000000 19910319",
         {false, "US 5000000",
          {"PDATE|0|1991-03-19", "USPN|0|US 5000000", "PI|0|US 5000000\t \t1991-03-19"}}},
        {"CLAIMS:PI", "US 5000000", {false, "US 5000000", {"USPN|0|US 5000000", "PI|0|US 5000000\t \t "}}},
        // A kind code between number and date goes to its column; the date is still found.
        {"CLAIMS:PI", "US 6123456          B1 20001219",
         {false, "US 6123456",
          {"PDATE|0|2000-12-19", "USPN|0|US 6123456", "PI|0|US 6123456\tB1\t2000-12-19"}}},
        // A word that is no kind code stays with the date.
        {"CLAIMS:PI", "US 5000000 sometime",
         {false, "US 5000000",
          {"PDATE|0|sometime", "USPN|0|US 5000000", "PI|0|US 5000000\t \tsometime"}}},
        // The parenthesised remainder goes; a PCT line becomes the PCT item.
        {"CLAIMS:PI", "US 5000000 19910319 (CORRECTED)\r\n  WO 9001234  19900315 ",
         {false, "US 5000000",
          {"PDATE|0|1991-03-19", "PCT|0|WO 9001234 19900315", "USPN|0|US 5000000",
           "PI|0|US 5000000\t \t1991-03-19"}}},
        {"CLAIMS:PI", "", {true, "", {}}},
        {"CLAIMS:AI", "US 1989-412345 19890925",
         {false, "US 1989-412345", {"ADATE|0|1989-09-25"}}},
        {"CLAIMS:PA", "Acme Corp (12345); Beta Works",
         {false, "Acme Corp\nBeta Works", {"PAX|0|12345"}}},
        {"CLAIMS:PA", "Acme  Corp (123", {false, "Acme Corp", {"PAX|0|123"}}},
        {"CLAIMS:PA", "", {false, "", {}}},
        {"CLAIMS:PRAI", "US 1988-123456 19880101\nUS 1987-654321 19871215 (CIP)",
         {false, "US 1988-123456\t19880101\nUS 1987-654321 (CIP)\t19871215", {"PRD|0|1987-12-15"}}},
        // Dates that do not parse take no part in PRD but the lines are rewritten.
        {"CLAIMS:PRAI", "US 1988-123456 sometime", {false, "US 1988-123456\tsometime", {}}},
        {"CLAIMS:XPD", "19 Mar 2008", {false, "2008-03-19", {}}},
        {"CLAIMS:XPD", "never", {false, "never", {}}},
        {"IFI:Date", "19910319", {false, "1991-03-19", {}}},
        {"CLAIMS:CLM", "1. A widget\ncomprising a part.\n 2. The widget of claim 1.",
         {true, "", {"T|1|P:1. A widget comprising a part.P: 2. The widget of claim 1."}}},
        {"CLAIMS:CT", "General Terms: Widget; Spring Fragment Terms: A; B Compound Terms: C1",
         {false, "C1", {"GTERM|0|Widget\nSpring", "FTERM|0|A\nB"}}},
        {"CLAIMS:CT", "General Terms: Widget", {true, "", {"GTERM|0|Widget"}}},
        // A field without the headings is kept rather than lost.
        {"CLAIMS:CT", "Widget; Spring", {false, "Widget; Spring", {}}},
        {"STNIFI:RLI", "US 1987-012345 19870101 CONTINUATION-IN-PART",
         {false, "US 1987-12345\t1987-01-01\tCONTINUATION IN PART", {}}},
        {"STNIFI:REP",
         "US 4000000     A           19770101     Smith        123/45\n"
         "GB 1000000     A           19650101\n"
         "US",
         {false,
          "US 4000000\tA\t19770101\tSmith        123/45\nGB 1000000\tA\t19650101\t ",
          {"NREP|0|2", "NREPU|0|1"}}},
        // A number wider than its column pushes the rest of its row right.
        {"STNIFI:REP", "US 20040123456789 A1          20040101     Smith",
         {false, "US 20040123456789\tA1\t20040101\tSmith", {"NREP|0|1", "NREPU|0|1"}}},
        {"STNIFI:REN", "Smith, J. Widgets.\nJones, K. More\nwidgets.",
         {false, "Smith, J. Widgets.\nJones, K. More widgets.", {}}},
    });
}

// Questel-Orbit numbers come without a space and may be repeated in brackets in a fuller form. PR
// uses that form when it is there, turning US88123456 [1988US-123456] into US 1988-123456, and
// keeps US87654321 as it stands when it is not. AP can also read a trailing year: US41234589
// splits into 412345 and 89 and gives US 1989-412345.
TEST(ClaimsQuestelSteps, Cases)
{
    // The optional last string is the step's argument, here the tag of an extra item: INS gets
    // name and country without the street, ECLM the first claim. CT sorts its lines: those
    // starting with a patent number become REP rows, the others REN. In a REP row 123/45 fills the
    // third column and SMITH the fourth, with a blank for the one not given. NREP counts the rows
    // and NREPU the US ones.
    ExpectStepCases({
        {"QOIFI:PN", "US5000000 A 19910319 [US5000000]",
         {true, "",
          {"PNUM|0|US 5000000", "USPN|0|US 5000000", "PI|0|US 5000000\tA\t19910319",
           "PDATE|0|1991-03-19"}}},
        {"QOIFI:PN", "US5000000", {true, "", {"PNUM|0|US 5000000", "USPN|0|US 5000000", "PI|0|US 5000000\t \t "}}},
        {"QOIFI:AP",
         "US89412345 19890925 [1989US-412345]\fCONTINUATION-IN-PART OF:\n"
         "US87012345 19870101 [1987US-012345] ABANDONED",
         {true, "",
          {"ANUM|0|US 1989-412345", "ADATE|0|1989-09-25",
           "RLI|0|US 1987-12345\t19870101\tCONTINUATION IN PART OF ABANDONED"}}},
        // A number in no shape the normaliser knows, ending in a two-digit year.
        {"QOIFI:AP", "US41234589 19890925",
         {true, "", {"ANUM|0|US 1989-412345", "ADATE|0|1989-09-25"}}},
        {"QOIFI:RLI", "DIVISION-OF: US87012345 19870101 ABANDONED\nno label here",
         {false, "US87012345\t19870101\tDIVISION OF ABANDONED", {}}},
        {"QOIFI:IN", "SMITH JOHN/123 MAIN ST (US)\nDOE JANE",
         {false, "SMITH JOHN/123 MAIN ST (US)\nDOE JANE", {"INS|0|SMITH JOHN (US)\nDOE JANE"}},
         "INS"},
        // Further values, which the transcript's reader ends with a form feed, are lines.
        {"QOIFI:IN", "SMITH JOHN/123 MAIN ST (US)\fDOE JANE/4 ELM RD (US)",
         {false, "SMITH JOHN/123 MAIN ST (US)\nDOE JANE/4 ELM RD (US)",
          {"INS|0|SMITH JOHN (US)\nDOE JANE (US)"}},
         "INS"},
        {"QOIFI:CT", "US4000000 A 123/45\fJOURNAL OF WIDGETS 1990",
         {true, "", {"REP|0|US 4000000\tA\t123/45\t ", "REN|0|JOURNAL OF WIDGETS 1990", "NREP|0|1", "NREPU|0|1"}}},
        {"QOIFI:NUM", "NCLM=1", {true, "", {}}},
        {"QOIFI:NUM", "NCLM=12 NDRW=3", {false, "12", {}}},
        {"QOIFI:CT", "US4000000 A 123/45 [US4000000]\nGB1000000 A SMITH\nJOURNAL OF WIDGETS 1990",
         {true, "",
          {"REP|0|US 4000000\tA\t123/45\t \nGB 1000000\tA\t \tSMITH",
           "REN|0|JOURNAL OF WIDGETS 1990", "NREP|0|2", "NREPU|0|1"}}},
        {"QOParas", "First paragraph.\n\nSecond.\nx", {true, "", {"T|1|P:First paragraph.P:Second.P:x"}}},
        {"QOClaims", "1. A widget <RTI ID=1>comprising\n   a part.\n\n2. The widget.",
         {true, "", {"T|1|P:1. A widget comprising   a part.P:2. The widget.", "ECLM|0|1. A widget comprising   a part."}},
         "ECLM"},
        {"QOIFI:PR", "US88123456 19880101 [1988US-123456]\nUS87654321 19871215",
         {false, "US 1988-123456\t19880101\nUS87654321\t19871215", {"PRD|0|1987-12-15"}}},
    });
}

// Codes arrive without a hyphen and get one after the fourth character, A61K031/00 becoming
// A61K-031/00. The form feed between two codes turns into a semicolon and a blank.
TEST(ClaimsQuestelSteps, ClassificationsGoIntoOneClassList)
{
    TagDoc record;
    std::string secondary = "A61K031/00\fC07D401/00";
    RunFamilyStep("QOIFI:IC", record, nullptr, "IC", secondary, "Secondary");
    std::string main = "C07D403/04";
    // With the secondary classes already stored, this call has to find the existing IC item and
    // put Main ahead of Secondary in it, not add a second item.
    RunFamilyStep("QOIFI:IC", record, nullptr, "IC", main, "Main");
    ASSERT_EQ(record.Items().size(), 1u);
    const TagItemClassList* list = record.Items().front()->GetClassList();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> pairs;
    for (const TagItemClassItem& pair : list->Pairs())
        pairs.push_back(pair.label + "=" + pair.value);
    EXPECT_EQ(pairs, (std::vector<std::string>{"Main=C07D-403/04", "Secondary=A61K-031/00; C07D-401/00"}));
}

TEST(ClaimsDialogSteps, PublicationLinesAndKinds)
{
    // The tab-separated PN columns are number, kind, date, application number and application
    // date. The A1 row appears in PI but is left out of PNUM, USPN and PDATE, and the application
    // number shared by two rows is written once. Of the (A) and (B) versions in TI and AB the (B)
    // one wins; AB keeps the mark in its text, TI does not.
    ExpectStepCases({
        {"IFID:PN",
         "US 5000000\t19910319\tUS 89412345\t19890925\n"
         "US 2001001234\tA1\t20010705\tUS 89412345\t19890925\n"
         "US 6000000\tB2\t19991207",
         {true, "",
          {"PNUM|0|US 5000000\nUS 6000000", "USPN|0|US 5000000\nUS 6000000",
           "PDATE|0|1991-03-19\n1999-12-07", "ANUM|0|US 89412345", "ADATE|0|1989-09-25",
           "PI|0|US 5000000\t\t1991-03-19\nUS 2001001234\tA1\t2001-07-05\nUS 6000000\tB2\t1999-12-07"}}},
        {"IFID:UT", "<GENERAL> Widget", {true, "", {"GTER|0|Widget"}}},
        {"IFID:UT", "<OTHER> Widget", {true, "", {}}},
        {"IFID:ED", "<CALCULATED EXPIR.> 20080319", {true, "", {"XPD|0|2008-03-19"}}},
        {"IFID:DT", "<DT> Utility\tReissue", {false, "Utility, Reissue", {}}},
        {"IFID:DT", "<STATUS> Expired", {true, "", {"ACT|0|Expired"}}},
        {"IFID:DT", "Utility", {true, "", {}}},
        {"IFID:TI", "(A)\nWidget\n\\(B)\nWIDGET ASSEMBLY", {false, "WIDGET ASSEMBLY", {}}},
        {"IFID:TI", "\\(A)\nWidget", {false, "Widget", {}}},
        {"IFID:AB", "(A1)\tA widget.\n(B)\tThe widget.", {false, "(B) The widget.", {}}},
        {"IFID:AB", "(A)\tA widget.", {false, "(A) A widget.", {}}},
        {"IFID:IC", "<ORIG> 123/45\n123/46", {true, "", {"T|3|-"}}, "T"},
    });
}

TEST(ClaimsDialogSteps, AssigneeAndPctDataAreWrittenWhenTheRecordIsFinished)
{
    // PAX is written as its field is read, while PA waits for the end and so follows it although
    // an assignee field came first. The PCT item is put together from two fields: the number from
    // PR and, on an indented second line, the section 371 date from AD.
    EXPECT_EQ(AnalyseFields("CLAI", {{"IFID:PA", "PA", "(A)\tAcme\n(B)\tACME CORP"},
                                     {"IFID:AD", "AD", "<SECTION 371> 19910102"},
                                     {"IFID:PR", "PR", "<PCT> WO 1990US01234"},
                                     {"IFID:PA", "PA", "<CODE> 12345"}}),
              (std::vector<std::string>{"PAX|0|12345", "PA|0|ACME CORP",
                                        "PCT|0|WO 1990US01234\n    19910102 PCT 371 date"}));
    // A probable assignee is marked by a suffix. The PCT number and its date arrive in separate PN
    // and PD fields and are joined into one line; the ordinary PR field is written before both
    // held-back items.
    EXPECT_EQ(AnalyseFields("CLAI", {{"IFID:PA", "PA", "<PROBABLE ASSIGNEE> Acme Corp"},
                                     {"IFID:PN", "PN", "<PCT> WO9001234"},
                                     {"IFID:PD", "PD", "<PCT> 19900315"},
                                     {"IFID:PR", "PR", "US 1989412345\t19890925"}}),
              (std::vector<std::string>{"PRD|0|1989-09-25", "PR|0|US 1989412345\t19890925",
                                        "PA|0|Acme Corp (Probable)", "PCT|0|WO 9001234 19900315"}));
}

// A PCT line of the application that comes before the publication's still follows it.
TEST(ClaimsStnSteps, PctPublicationPrecedesPctApplication)
{
    // The AI field creates the PCT item, which keeps its place between ADATE and AI; the later PI
    // field puts its WO line above the one already there. PI shows up twice, first as the step's
    // row with kind and date, then as the text the step left in the field.
    EXPECT_EQ(AnalyseFields("", {{"CLAIMS:AI", "AI", "US 1989-412345 19890925\nWO 1989-US01234 19890301"},
                                 {"CLAIMS:PI", "PI", "US 5000000 19910319\nWO 9001234 19900315"}}),
              (std::vector<std::string>{"ADATE|0|1989-09-25", "PCT|0|WO 9001234 19900315\nWO 1989-US01234 19890301",
                                        "AI|0|US 1989-412345", "PDATE|0|1991-03-19",
                                        "USPN|0|US 5000000", "PI|0|US 5000000\t \t1991-03-19",
                                        "PI|0|US 5000000"}));
}

} // namespace
