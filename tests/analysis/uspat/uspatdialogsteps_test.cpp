// The field steps of Dialog's US full-text records: field text and argument in, the consumed
// flag, the rewritten text and the items written out.

#include "analysis/analysisclock.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* step;
    std::string tag;
    std::string text;
    const char* arg;
    bool consumed;
    std::string expected;
    Lines items;
};

void Check(const Case& c)
{
    const USPatStepResult result = RunUSPatFieldStep(c.step, c.tag, c.text, c.arg);
    EXPECT_EQ(result.consumed, c.consumed) << c.step << "(" << c.arg << ") on \"" << c.text << '"';
    EXPECT_EQ(result.text, c.expected) << c.step << "(" << c.arg << ") on \"" << c.text << '"';
    EXPECT_EQ(result.items, c.items) << c.step << "(" << c.arg << ") on \"" << c.text << '"';
}

} // namespace

TEST(UsDiIn, KeepsTheNamesAndWritesTheFullLines)
{
    const Case cases[] = {
        {"USDI:IN", "IN", "Roe, Jane\tColumbus\tOH\tUS\nDoe, John\t\tIL", "INA", false,
         "Roe, Jane\nDoe, John", {"INA|0|Roe, Jane, Columbus, OH, US\nDoe, John, IL"}},
        // A line without name gives nothing; the fifth part takes the rest of the line.
        {"USDI:IN", "IN", "\tColumbus\nRoe\ta\tb\tc\td\te", "INA", false, "Roe",
         {"INA|0|Roe, a, b, c, d\te"}},
        // Without a tag for them the full lines are not written.
        {"USDI:IN", "IN", "Roe, Jane\tColumbus", "", false, "Roe, Jane", {}},
        {"USDI:IN", "IN", "\t\t", "INA", false, "", {}},
        {"USDI:IN", "IN", "", "INA", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsDiPa, AssigneesOrTheirCodes)
{
    const Case cases[] = {
        {"USDI:PA", "PA", "Hinge Works Inc\tColumbus\tOH", "PAA", false, "Hinge Works Inc",
         {"PAA|0|Hinge Works Inc, Columbus, OH"}},
        {"USDI:PA", "PA", "<Assignee> Hinge Works Inc\tOH", "PAA", false, "Hinge Works Inc",
         {"PAA|0|Hinge Works Inc, OH"}},
        {"USDI:PA", "PA", "<assignee code> 12345; \n;\n67890;;", "PAA", true, "12345; \n;\n67890;;",
         {"PAC|0|12345\n67890"}},
        {"USDI:PA", "PA", "<Assignee Code> ;", "PAA", true, ";", {}},
        {"USDI:PA", "PA", "", "PAA", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsDiPn, TheMainPublicationIsKeptAndTheReissueWrittenApart)
{
    const Case cases[] = {
        {"USDI:PN", "PI", "<MP> US 6734567\tB2\t20040511\tUS 2002123456\t20020108", "", false,
         "US 6734567\tB2\t20040511",
         {"AP|0|US 2002123456\t20020108", "PNUM|0|US 6734567", "USPN|0|US 6734567",
          "PDATE|0|2004-05-11"}},
        // Without a date the text goes, and the items are still written.
        {"USDI:PN", "PI", "<MP> US 6734567\tB2\t\tUS 2002123456", "", false, "",
         {"AP|0|US 2002123456\t", "PNUM|0|US 6734567", "USPN|0|US 6734567"}},
        {"USDI:PN", "PI", "<MP> US 6734567", "", false, "",
         {"PNUM|0|US 6734567", "USPN|0|US 6734567"}},
        // The reissue goes to "RE", its date in the date columns' form; an empty one writes
        // nothing.
        {"USDI:PN", "PI", "<RE> US 9999999\tE\t20100101", "", true, "US 9999999\tE\t20100101",
         {"RE|0|US 9999999\tE\t2010-01-01"}},
        {"USDI:PN", "PI", "<RE> US RE39999\tE\t2010\t\t", "", true, "US RE39999\tE\t2010\t\t",
         {"RE|0|US RE39999\tE\t2010"}},
        {"USDI:PN", "PI", "<RE> \t\t", "", true, "\t\t", {}},
        // Any other label, or none, or the label in another letter case: dropped.
        {"USDI:PN", "PI", "<XX> US 9999999\tE\t20100101", "", true, "US 9999999\tE\t20100101", {}},
        {"USDI:PN", "PI", "<mp> US 1\tB1\t20000101", "", true, "US 1\tB1\t20000101", {}},
        {"USDI:PN", "PI", "US 6734567\tB2\t20040511", "", true, "US 6734567\tB2\t20040511", {}},
        {"USDI:PN", "PI", "<MP>", "", false, "", {}},
        {"USDI:PN", "PI", "", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsDiAgAndIc, LabelsOffAgentsOnePerLine)
{
    const Case cases[] = {
        {"USDI:AG", "LREP", "Smith & Jones\tPatent Agents LLP", "", false,
         "Smith & Jones\nPatent Agents LLP", {}},
        {"USDI:AG", "LREP", "<Agent> Smith", "", false, "Smith", {}},
        {"USDI:AG", "LREP", "", "", false, "", {}},
        {"USDI:IC", "IC", "<Main> E05F-003/00", "", false, "E05F-003/00", {}},
        {"USDI:IC", "IC", "<EDITION> 7", "", true, "7", {}},
        {"USDI:IC", "IC", "E05F-003/00", "", false, "E05F-003/00", {}},
        {"USDI:IC", "IC", "", "", false, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsDiPr, PrioritiesAndTheEarliestPastDate)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020));
    const Case cases[] = {
        {"USDI:PR", "PRAI", "<PR> US 2001260123\t20010109\nUS 2001270456\t20010105", "", false,
         "US 2001260123\t20010109\nUS 2001270456\t20010105", {"PRD|0|2001-01-05"}},
        // A date after today is never the earliest.
        {"USDI:PR", "PRAI", "<PR> US 1\t20300101\nUS 2\t20190101", "", false,
         "US 1\t20300101\nUS 2\t20190101", {"PRD|0|2019-01-01"}},
        {"USDI:PR", "PRAI", "<PR> US 1\t20300101", "", false, "US 1\t20300101", {}},
        // Today itself is not before today.
        {"USDI:PR", "PRAI", "<PR> US 1\t20200601", "", false, "US 1\t20200601", {}},
        // Numbers stay as given; a line without TAB is all number.
        {"USDI:PR", "PRAI", "<PR> us 01-234\nUS 5\tsoon", "", false, "us 01-234\t\nUS 5\tsoon", {}},
        // Any label passes when the output tag is "PR"; otherwise only "PR" does.
        {"USDI:PR", "PR", "<PCT> WO 2001US01234\t20010115", "", false,
         "WO 2001US01234\t20010115", {"PRD|0|2001-01-15"}},
        {"USDI:PR", "PR", "WO 2001US01234\t20010115", "", false, "WO 2001US01234\t20010115",
         {"PRD|0|2001-01-15"}},
        // Under another output tag the PCT application goes to "PCT".
        {"USDI:PR", "PRAI", "<PCT> WO 2001US01234\t20010115", "", true,
         "WO 2001US01234\t20010115", {"PCT|0|WO 2001US01234\t2001-01-15"}},
        {"USDI:PR", "PRAI", "<PCT> WO 2001US01234\t20010115\nWO 2001US05678\t2001", "", true,
         "WO 2001US01234\t20010115\nWO 2001US05678\t2001",
         {"PCT|0|WO 2001US01234\t2001-01-15\nWO 2001US05678\t2001"}},
        {"USDI:PR", "PRAI", "<OTHER> WO 2001US01234\t20010115", "", true,
         "WO 2001US01234\t20010115", {}},
        {"USDI:PR", "PRAI", "WO 2001US01234\t20010115", "", true, "WO 2001US01234\t20010115", {}},
        {"USDI:PR", "PRAI", "", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsDiAb, OneParagraphIsAStringMoreAreParagraphs)
{
    const std::string longLabel = "<" + std::string(250, 'x') + "> text";
    const Case cases[] = {
        {"USDI:AB", "AB", "A hinge has a leaf.", "", true, "A hinge has a leaf.",
         {"AB|0|A hinge has a leaf."}},
        {"USDI:AB", "AB", "<AB> A hinge. @ @ The damper. @ @  ", "", true,
         "<AB> A hinge. @ @ The damper. @ @  ", {"AB|1|P:A hinge.P:The damper."}},
        // "<" without a near ">" is the text's own; a ">" at the very end closes no label.
        {"USDI:AB", "AB", longLabel, "", true, longLabel, {"AB|0|" + longLabel}},
        {"USDI:AB", "AB", "<x>", "", true, "<x>", {"AB|0|<x>"}},
        {"USDI:AB", "AB", "<AB> @ @ ", "", true, "<AB> @ @ ", {}},
        {"USDI:AB", "AB", "", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}
