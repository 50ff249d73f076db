/*
 * Checks how patent families are turned into records, first over a whole fixture and then over
 * fragments that each pin one rule. The fragments go through a helper that wraps them in a single
 * Family, and the items that come out are compared in order as text. The tables cover members,
 * priorities and odd content of the family's elements, and the last test reads a family that is
 * cut off before its end tag.
 */
#include "readers/xmlrecognizers/patbaserecognizer.h"

#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

namespace {

using xmltest::ItemsOf;
using xmltest::ReadXml;
using List = std::vector<std::string>;

// The wrapping Family has no number attribute, so the lists expected from it hold no AN.
List FamilyItems(const std::string& content)
{
    return ItemsOf("PatBase", "<Family>" + content + "</Family>");
}

} // namespace

TEST(PatBaseRecognizer, ReadsTheFamiliesOfAnExport)
{
    const auto outcome = ReadXml(xmltest::Fixture("patbase.xml"));
    ASSERT_TRUE(outcome.recognized);
    ASSERT_EQ(outcome.count, 2);
    // One list of members feeds several items: PI has them all, USPN just the US ones, and PNUM
    // and PDATE come from the first member. PRD is the earliest priority, 2002-11-07, although it
    // is listed second. Dates gain dashes in PI and PR but stay as plain digits in AP. Letters
    // outside ASCII are expected as single bytes, such as \xFC in the inventor's name.
    const std::vector<xmltest::Record> expected = {
        {"PatBase", "PatBase", "25730142", "",
         "25730142", "", "", "https://www.patbase.com/login.asp?viewfamd=25730142", "PatBase",
         {
             "TI|0|Door hinge with self-closing damper",
             "PA|0|HETTICH PAUL GMBH & CO KG\nBLUM GMBH JULIUS",
             "PANS|0|HETTICH PAUL GMBH & CO",
             "IN|0|M\xFCLLER HANS-PETER\nKROPF ANDREAS",
             "IC|0|E05F 3/20\nE05D 11/10",
             "EC|0|E05F3/20B",
             "NCL|0|16/286",
             "PR|0|DE200320001234U\t2003-01-24\nAT20020000456\t2002-11-07",
             "PRD|0|2002-11-07",
             // The kind "AA" of a US application publication is cut to its first letter.
             "PI|0|EP 1566512\tA1\t2005-08-24\nUS 7251857\tB2\t2007-08-07\n"
             "US 2006101617\tA\t2006-05-18",
             "USPN|0|US 7251857\nUS 2006101617",
             "PNUM|0|EP 1566512",
             "PDATE|0|2005-08-24",
             "AP|0|EP20040000873\t20040116\nUS20050540166\t20050119\nJP20050500123\t20050119",
             "DS|0|AT DE ES",
             "AB|0|A hinge for furniture doors has a damper <10> that slows the door over the "
             "last 20\xB0 & closes it.",
             "IMG|0|EP1566512.gif",
             "AN|0|25730142",
         }},
        // Without a number the family keeps the address of its Link, and has no AN.
        {"PatBase", "PatBase", "", "",
         "", "", "", "https://www.patbase.com/express/unnumbered", "PatBase",
         {
             "TI|0|Drawer slide",
             "PI|0|WO 2004012345\tA2\t2004-02-12",
             "PNUM|0|WO 2004012345",
             "PDATE|0|2004-02-12",
         }},
    };
    EXPECT_EQ(outcome.records, expected);
    // Records do not depend on the ones extracted before them.
    EXPECT_EQ(ReadXml(xmltest::Fixture("patbase.xml"), true).records, expected);
}

TEST(PatBaseRecognizer, FamilyMembersInTheLineFormsOfTheTagVocabulary)
{
    // A publication number is split into country, number and kind, so "EP1234567 A1" becomes "EP
    // 1234567" and "A1" in columns of their own. A missing kind or date leaves its column empty
    // but keeps the tab, as in the JP and lower-case us cases. A date that cannot be read is
    // passed on as written. The country test for USPN ignores case.
    const struct {
        const char* members;
        List items;
    } cases[] = {
        {"<FamilyMember><PN>EP1234567 A1</PN><PD>20050601</PD></FamilyMember>",
         {"PI|0|EP 1234567\tA1\t2005-06-01", "PNUM|0|EP 1234567", "PDATE|0|2005-06-01"}},
        {"<FamilyMember><PN>US 7000000 B2</PN><PD>2006-02-07</PD></FamilyMember>",
         {"PI|0|US 7000000\tB2\t2006-02-07", "USPN|0|US 7000000", "PNUM|0|US 7000000",
          "PDATE|0|2006-02-07"}},
        {"<FamilyMember><AP>EP20040001234</AP><APD>20040110</APD></FamilyMember>",
         {"AP|0|EP20040001234\t20040110"}},
        {"<FamilyMember><PN>JP2005123456</PN><PD>not a date</PD></FamilyMember>",
         {"PI|0|JP 2005123456\t\tnot a date", "PNUM|0|JP 2005123456", "PDATE|0|not a date"}},
        {"<FamilyMember><PN>us 6000000 A</PN></FamilyMember>",
         {"PI|0|us 6000000\tA\t", "USPN|0|us 6000000", "PNUM|0|us 6000000"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FamilyItems(std::string("<FamilyInformation>") + c.members +
                              "</FamilyInformation>"),
                  c.items)
            << c.members;
}

// PR keeps the order of the document while PRD takes the smallest date. "soon" stays in its PR
// line but is passed over for PRD, and if no priority has a readable date there is no PRD at all.
TEST(PatBaseRecognizer, EarliestPriorityWhateverTheOrder)
{
    const auto priority = [](const char* number, const char* date) {
        return std::string("<Priority><PR>") + number + "</PR><PRD>" + date + "</PRD></Priority>";
    };
    EXPECT_EQ(FamilyItems("<Priorities>" + priority("GB1", "20030305") + priority("US2", "20010709") +
                          "</Priorities>"),
              (List{"PR|0|GB1\t2003-03-05\nUS2\t2001-07-09", "PRD|0|2001-07-09"}));
    EXPECT_EQ(FamilyItems("<Priorities>" + priority("US2", "20010709") + priority("XX", "soon") +
                          priority("GB1", "20030305") + "</Priorities>"),
              (List{"PR|0|US2\t2001-07-09\nXX\tsoon\nGB1\t2003-03-05", "PRD|0|2001-07-09"}));
    EXPECT_EQ(FamilyItems("<Priorities>" + priority("XX", "soon") + "</Priorities>"),
              (List{"PR|0|XX\tsoon"}));
}

TEST(PatBaseRecognizer, EdgeCasesOfTheFamilyElements)
{
    // A closing semicolon and the space around it are cut, yet a title made of nothing but
    // separators is kept as "; ;". A picture's name is the value of file= up to the next
    // ampersand, or the whole src if there is no such parameter. Claims and unknown elements are
    // skipped with all they contain, so the inner "no" never becomes a title.
    const struct {
        const char* content;
        List items;
    } cases[] = {
        {"<Title>Widget ; </Title>", {"TI|0|Widget"}},
        {"<Title> ; ;</Title>", {"TI|0|; ;"}},
        // Empty elements give nothing and take nothing that follows.
        {"<Priorities/><FamilyInformation/><Title>After</Title>", {"TI|0|After"}},
        {"<Image><src>show.asp?x=1&amp;file=US123.gif&amp;s=2</src></Image>", {"IMG|0|US123.gif"}},
        {"<Image><src>images/US123.gif</src></Image>", {"IMG|0|images/US123.gif"}},
        {"<Claims><Claim>1. A widget.</Claim></Claims><Unknown><Title>no</Title></Unknown>", {}},
        {"<Citations><Citation>US5000000</Citation><Citation>EP0100000</Citation></Citations>",
         {"CT|0|US5000000\nEP0100000"}},
        // A nested family of the same name does not end the outer one.
        {"<Family><Title>inner</Title></Family><Abstract>outer;</Abstract>",
         {"AB|0|outer"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FamilyItems(c.content), c.items) << c.content;
}

// The number comes from the start tag and still gives AN. The Title behind it is not read, because
// a family whose end is not found is listed with length 0.
TEST(PatBaseRecognizer, FamilyWithoutEndTagHasNoLength)
{
    const auto outcome = ReadXml("<?xml version='1.0'?><PatBase><Family number='9'><Title>T</Title>");
    ASSERT_EQ(outcome.records.size(), 1u);
    EXPECT_EQ(outcome.lengths[0], 0);
    EXPECT_EQ(outcome.records[0].items, (List{"AN|0|9"}));
}
