// The MicroPatent steps and their intermediate: publication data, family and priorities
// gathered over a record's fields, and the field steps' placeholders, dates, priority lists,
// claims and abstracts.
#include "analysis/micropatent/micropatentclaims.h"
#include "familysteptesthelpers.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

// Each row is one record: its fields go through AnalyseFields together, and the items made from
// them come back as "tag|number|text". A PI line holds number, kind and date with tabs between
// them, one line per publication. In the first row "EP1234567A1" is split into "EP 1234567" and
// "A1", and 03/15/2002 is rewritten as 2002-03-15.
TEST(MicroPatentSteps, PublicationGathersIntoPnumPiUspnAndPdate)
{
    struct Case {
        // In the order step, field, text, argument; the argument tells the shared step MP:PN which
        // part of the publication the text is.
        std::vector<FamilyField> fields;
        Items items;
    };
    // Family members are split like the record's own number and follow it in PI. USPN takes the US
    // numbers of both without removing duplicates, hence US 5000000 twice. A date that can't be
    // read is passed on as it stands, and an empty number or an unknown argument such as "Z" adds
    // no item.
    const Case cases[] = {
        // Without kind field, the kind comes off the number.
        {{{"MP:PN", "PN", "EP1234567A1", "N"}, {"MP:PN", "PD", "03/15/2002", "D"}},
         {"PNUM|0|EP 1234567", "PI|0|EP 1234567\tA1\t2002-03-15", "PDATE|0|2002-03-15"}},
        {{{"MP:PN", "PN", "EP1234567A1", "N"}, {"MP:PN", "KD", "A1", "K"}},
         {"PNUM|0|EP 1234567", "PI|0|EP 1234567\tA1\t"}},
        // A kind the number does not end with stays apart from it.
        {{{"MP:PN", "PN", "EP1234567A1", "N"}, {"MP:PN", "KD", "B1", "K"}},
         {"PNUM|0|EP 1234567A1", "PI|0|EP 1234567A1\tB1\t"}},
        {{{"MP:PN", "PN", "US5000000B", "N"},
          {"MP:PN", "FM", "US5000000A|EP0100000B1", "F"},
          {"MP:PN", "PD", "not a date", "D"}},
         {"PNUM|0|US 5000000", "PI|0|US 5000000\tB\tnot a date\nUS 5000000\tA\t\nEP 0100000\tB1\t",
          "USPN|0|US 5000000\nUS 5000000", "PDATE|0|not a date"}},
        // "NONE" as the whole family changes nothing; inside a list it is a token.
        {{{"MP:PN", "PN", "WO2004012345", "N"}, {"MP:PN", "FM", "NONE", "F"}},
         {"PNUM|0|WO 2004012345", "PI|0|WO 2004012345\t\t"}},
        {{{"MP:PN", "PN", "WO2004012345", "N"}, {"MP:PN", "FM", "none|JP2004", "F"}},
         {"PNUM|0|WO 2004012345", "PI|0|WO 2004012345\t\t\nno\tne\t\nJP 2004\t\t"}},
        {{{"MP:PN", "PN", "", "N"}, {"MP:PN", "XX", "ignored", "Z"}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyseFields("MICR", c.fields), c.items);
}

// Unlike PNUM, the accession keeps the number exactly as the field gave it, with its kind and
// without a blank.
TEST(MicroPatentSteps, NumberBecomesAccessionAndFullTextAddress)
{
    TagDoc record;
    AnalyseFields("MPI", {{"MP:PN", "PN", "EP1234567A1", "N"}}, &record);
    EXPECT_STREQ(record.GetAccession(), "EP1234567A1");
    // Must stop the test on null, because the next line builds a std::string from the pointer.
    ASSERT_NE(record.GetURL(), nullptr);
    EXPECT_NE(std::string(record.GetURL()).find("1234567"), std::string::npos);
}

// Dates, countries and numbers come in separate fields and are joined by position: the second
// places give "EP 456" with 1998-03-04. PRD is the earliest date, not the first one listed.
TEST(MicroPatentSteps, ParallelPriorityListsBecomePrAndPrd)
{
    struct Case {
        std::vector<FamilyField> fields;
        Items items;
    };
    // A missing date still leaves its tab behind the number, so the columns of PR stay aligned.
    // "NotAvailable" as the number list makes no PR item.
    const Case cases[] = {
        {{{"MP:PR2", "PRD", "1999-01-02|1998-03-04", "D"},
          {"MP:PR2", "PRC", "US|EP", "C"},
          {"MP:PR2", "PRN", "123|456", "N"}},
         {"PR|0|US 123\t1999-01-02\nEP 456\t1998-03-04", "PRD|0|1998-03-04"}},
        // Lists of different lengths leave empty places; leftovers make elements.
        {{{"MP:PR2", "PRC", "US", "C"}, {"MP:PR2", "PRN", "123|456", "N"}},
         {"PR|0|US 123\t\n456\t"}},
        // Without priority dates the application date stands in.
        {{{"MP:PR2", "AD", "2001-07-08", "A"}, {"MP:PR2", "PRN", "NotAvailable", "N"}},
         {"AD|0|2001-07-08", "PRD|0|2001-07-08"}},
        // A month-first application date stands in as the day the field shows.
        {{{"MP:PR2", "AD", "07/08/2001", "A"}}, {"AD|0|2001-07-08", "PRD|0|2001-07-08"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyseFields("MICR", c.fields), c.items);
}

TEST(MicroPatentSteps, FieldSteps)
{
    struct Case {
        const char* step;
        const char* text;
        const char* arg;
        // In this table the flag is true just for placeholders and empty texts, which also keep
        // their text unchanged; "N/A" is not among the placeholders.
        FamilyStepResult expected;
    };
    // MP:PR splits at ";" or "|", puts a tab before the date and adds the earliest date as PRD,
    // here 1990-05-06 rather than 1991-01-02. The date 2999-01-01 stays in the text but gives no
    // PRD.
    const Case cases[] = {
        {"MP:Clean", "NotAvailable", "", {true, "NotAvailable", {}}},
        {"MP:Clean", "none", "", {true, "none", {}}},
        {"MP:Clean", "", "", {true, "", {}}},
        {"MP:Clean", "N/A", "", {false, "N/A", {}}},
        {"MP:Date", "12/25/2001", "", {false, "2001-12-25", {}}},
        {"MP:Date", "2001", "", {false, "2001", {}}},
        {"MP:Sep", "A; B ;C", ";", {false, "A\nB\nC", {}}},
        {"MP:Sep", "None", ";", {true, "None", {}}},
        {"MP:PR", "US 5000000 1991-01-02;EP 0100000 1990-05-06", "",
         {false, "US 5000000\t1991-01-02\nEP 0100000\t1990-05-06", {"PRD|0|1990-05-06"}}},
        {"MP:PR", "US5000000 1991-01-02|JP12345|EP1 ", "",
         {false, "US5000000\t1991-01-02\nJP12345\nEP1", {"PRD|0|1991-01-02"}}},
        {"MP:PR", "EP1 2999-01-01", "", {false, "EP1\t2999-01-01", {}}},
        {"MP:PR", "NONE", "", {true, "NONE", {}}},
        {"MP:AB", "A &lt;b&gt; value &amp; more", "", {false, "A <b> value & more", {}}},
        {"MP:AB", "None", "", {true, "None", {}}},
        {"MP:AB", "", "", {true, "", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.text);
        EXPECT_EQ(RunOnNewRecord(c.step, "T", c.text, c.arg), c.expected);
    }
}

// A bar separates claims only where a claim number follows: the one before "comprising" stays, the
// one before "2." splits. With "R" the field's text is left alone and the paragraphs go under CL;
// without it the text is rewritten and they go under CMTX.
TEST(MicroPatentSteps, ClaimsBecomeParagraphs)
{
    const char* claims = "1. A method | comprising x | 2. The method of 1";
    EXPECT_EQ(RunOnNewRecord("MP:Claims", "CL", claims, "R"),
              (FamilyStepResult{true, claims, {"CL|1|P:1. A method | comprising xP:2. The method of 1"}}));
    EXPECT_EQ(RunOnNewRecord("MP:Claims", "CL", claims, ""),
              (FamilyStepResult{false, "1. A method | comprising x\n2. The method of 1",
                                {"CMTX|1|P:1. A method | comprising xP:2. The method of 1"}}));
    // The short text stops after a hundred characters unless the text ends with ":".
    const std::string first = "1. " + std::string(100, 'a');
    // The first claim has 103 characters, so the second is left out of the text; in the next check
    // the closing ":" lets it in, with "&amp;" decoded.
    EXPECT_EQ(RunOnNewRecord("MP:Claims", "CL", first + " | 2. B &amp; C", "").text, first);
    EXPECT_EQ(RunOnNewRecord("MP:Claims", "CL", first + ": | 2. B &amp; C", "").text,
              first + ":\n2. B & C");
    EXPECT_EQ(RunOnNewRecord("MP:Claims", "CL", "", ""), (FamilyStepResult{false, "", {}}));
}

// A claim starts with digits, a full stop, a blank or tab, and then some text: "1. " fails because
// nothing follows the blank.
TEST(MicroPatentSteps, ClaimStart)
{
    const struct {
        const char* text;
        bool start;
    } cases[] = {{"12. A method", true}, {"1.\tX", true}, {"12.A", false}, {"12 A", false},
                 {"A. 1", false},        {"1. ", false},  {"1.", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsMicroPatentClaimStart(c.text), c.start) << c.text;
}

} // namespace
