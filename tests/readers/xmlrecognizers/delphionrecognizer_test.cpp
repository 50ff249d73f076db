/*
 * Checks how patent records are read from an export whose root is "ippublication", by comparing
 * the items each record ends up with. One test reads a whole sample file; the others wrap small
 * fragments in the same elements and look at one rule at a time. Items are compared as lines and
 * in order, so a change in when an item is added fails a test just as a wrong text does.
 */
#include "readers/xmlrecognizers/delphionrecognizer.h"

#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

namespace {

using xmltest::ItemsOf;
using xmltest::ReadXml;
using List = std::vector<std::string>;

// The fragment is placed in the bibliographic part of a single patent, so the result holds the
// items of that part alone.
List BibliographicItems(const std::string& content)
{
    return ItemsOf("ippublication", "<patent><bibliographicInformation>" + content +
                                        "</bibliographicInformation></patent>");
}

// An argument that is empty still writes its element, so a case can have an empty number or date
// but not a missing one. The country stands after the number in the XML, although the items put it
// first.
std::string DocumentId(const char* country, const char* number, const char* kind,
                       const char* date)
{
    return std::string("<documentId><documentNumber>") + number + "</documentNumber><documentDate>" +
           date + "</documentDate><country>" + country + "</country><kindCode>" + kind +
           "</kindCode></documentId>";
}

} // namespace

TEST(DelphionRecognizer, ReadsThePatentsOfAnExport)
{
    const auto outcome = ReadXml(xmltest::Fixture("delphion.xml"));
    ASSERT_TRUE(outcome.recognized);
    ASSERT_EQ(outcome.count, 2); // the Derwent record between them is not read
    // The items also show where one element feeds several: a document identifier gives PNUM, a
    // line of PI and, for the US number here, USPN. The priority date PRD is 19970430, the second
    // of the two in the document, written with dashes.
    const std::vector<xmltest::Record> expected = {
        {"patent", "Delphion", "", "", "US6123456B1", "", "", "", "",
         {
             "PNUM|0|US 6123456",
             "URL|0|http://www.delphion.com/details?pn=US06123456B1",
             "TI|0|Method of coating optical fibres",
             "IC|0|G02B 6/44\nC03C 25/10",
             "NCL|0|427.163.2\n65",
             "IN|0|Smith, John A.\nO'Brien, Mary",
             "PA|0|Corning Incorporated",
             "EXNAM|0|Hoffmann, John",
             // The family's publications are the record's too; the foreign reference is not.
             "PNUM|0|WO 9906789",
             "PI|0|US 6123456\tB1\t20000919\nWO 9906789\tA1\t19990211",
             "USPN|0|US 6123456",
             "ANUM|0|US 09/123456",
             "ADATE|0|19980727",
             // One line per priority, and the record's earliest priority date.
             "PRAI|0|US 60/054321\t19970801\nGB 9716543.2\t19970430",
             "PRD|0|1997-04-30",
             "AB|0|A method of coating an optical fibre applies a primary & a secondary coating.",
             "CLM|2|P1:What is claimed is:|P0:1. A method of coating comprising:|"
             "P0:applying a primary coating;|P0:applying a secondary coating.|"
             "P0:2. The method of claim 1.|",
             "CLM1|2|P0:1. A method of coating comprising:|P0:applying a primary coating;|"
             "P0:applying a secondary coating.|",
         }},
        {"patent", "Delphion", "", "", "USRE37000E", "", "", "", "",
         {
             "PNUM|0|US RE37000",
             "URL|0|http://www.delphion.com/details?pn=USRE037000E_",
             "PA|0|Acme Tools Inc.",
             "PI|0|US RE37000\tE\t20001226",
             "USPN|0|US RE37000",
             "AB|2|P1:Abstract|P0:A reissued wrench.|",
         }},
    };
    EXPECT_EQ(outcome.records, expected);
}

TEST(DelphionRecognizer, LinkToThePublishersPage)
{
    // The number is filled with zeros to eight characters, placed after any leading letters:
    // 6123456 becomes 06123456 and RE37000 becomes RE037000. A longer one such as 200412345678
    // stays whole, and an empty one becomes eight zeros. The kind is filled with "_" to two
    // characters, so A becomes "A_" and no kind becomes "__".
    const struct {
        const char* country;
        const char* number;
        const char* kind;
        const char* url;
    } cases[] = {
        {"US", "6123456", "B1", "http://www.delphion.com/details?pn=US06123456B1"},
        {"US", "6123456", "A", "http://www.delphion.com/details?pn=US06123456A_"},
        {"US", "6123456", "", "http://www.delphion.com/details?pn=US06123456__"},
        {"US", "RE37000", "E", "http://www.delphion.com/details?pn=USRE037000E_"},
        {"EP", "1234567", "A1", "http://www.delphion.com/details?pn=EP01234567A1"},
        {"WO", "200412345678", "A2", "http://www.delphion.com/details?pn=WO200412345678A2"},
        {"JP", "", "A", "http://www.delphion.com/details?pn=JP00000000A_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelphionRecognizer::DetailsUrl(c.country, c.number, c.kind), c.url) << c.number;
}

TEST(DelphionRecognizer, PrioritiesGiveOneLineEachAndTheEarliestDate)
{
    // The arguments go number, date, country, in the order of the elements, while a PRAI line puts
    // the country before the number.
    const auto priority = [](const char* number, const char* date, const char* country) {
        return std::string("<priorityData><applicationNumber>") + number +
               "</applicationNumber><filingDate>" + date + "</filingDate><country>" + country +
               "</country></priorityData>";
    };
    // The lines keep the order of the document, whichever date is earlier. The date is copied as
    // it stands into the line and rewritten with dashes only for PRD.
    EXPECT_EQ(BibliographicItems(priority("9716543.2", "19970430", "GB") +
                                 priority("60/054321", "19970801", "US")),
              (List{"PRAI|0|GB 9716543.2\t19970430\nUS 60/054321\t19970801", "PRD|0|1997-04-30"}));
    // A priority that repeats its date still has one date in its line.
    EXPECT_EQ(BibliographicItems("<priorityData><applicationNumber>1</applicationNumber>"
                                 "<filingDate>20010101</filingDate><filingDate>20020202</filingDate>"
                                 "<country>DE</country></priorityData>"),
              (List{"PRAI|0|DE 1\t20010101", "PRD|0|2001-01-01"}));
    // A date that cannot be read as one stays in its line but gives no PRD.
    EXPECT_EQ(BibliographicItems(priority("1", "unknown", "FR")), (List{"PRAI|0|FR 1\tunknown"}));
}

TEST(DelphionRecognizer, EmptyElementsTakeNothingThatFollows)
{
    // An empty element has no end tag. Waiting for one after "<title/>" would swallow the document
    // identifier and the second title. PI and USPN come after TI although the identifier stands
    // before that title, so they are added later than PNUM and URL.
    EXPECT_EQ(BibliographicItems("<title/><assignees/><priorityData/>" +
                                 DocumentId("US", "5000001", "A", "19910319") +
                                 "<title>Kept</title>"),
              (List{"PNUM|0|US 5000001", "URL|0|http://www.delphion.com/details?pn=US05000001A_",
                    "TI|0|Kept", "PI|0|US 5000001\tA\t19910319", "USPN|0|US 5000001"}));
    // The same holds one level up, where the second abstract must still be read after the three
    // empty elements.
    EXPECT_EQ(ItemsOf("ippublication", "<patent><abstract/><claims/><description/>"
                                       "<abstract><paragraph>Kept</paragraph></abstract></patent>"),
              (List{"AB|0|Kept"}));
}

TEST(DelphionRecognizer, FirstDocumentNamesTheRecordOnly)
{
    // The first identifier gives the record its accession, country, number and kind joined to
    // "EPA1", and its link. Having no number, it adds neither PNUM nor a PI line. The second adds
    // those but changes neither accession nor link, and its empty date leaves the PI line ending
    // in a tab.
    const auto outcome = ReadXml(xmltest::Document(
        "ippublication", "<patent><bibliographicInformation>" +
                             DocumentId("EP", "", "A1", "") + DocumentId("US", "6000000", "B1", "") +
                             "</bibliographicInformation></patent>"));
    ASSERT_EQ(outcome.records.size(), 1u);
    EXPECT_EQ(outcome.records[0].accession, "EPA1");
    EXPECT_EQ(outcome.records[0].items,
              (List{"URL|0|http://www.delphion.com/details?pn=EP00000000A1", "PNUM|0|US 6000000",
                    "PI|0|US 6000000\tB1\t", "USPN|0|US 6000000"}));
}

TEST(DelphionRecognizer, ClaimsAndAbstractParagraphs)
{
    const auto claims = [](std::initializer_list<const char*> types) {
        std::string text = "<patent><claims>";
        // The paragraphs are numbered c1, c2 and so on, so an expected line shows which of them
        // went where.
        int n = 0;
        for (const char* type : types)
            text += std::string("<paragraph type=\"") + type + "\">c" + std::to_string(++n) +
                    "</paragraph>";
        return ItemsOf("ippublication", text + "</claims></patent>");
    };
    // A PAC paragraph is a heading and gets P1, the others P0. CLM1 holds the first claim only: it
    // opens at the first PAR, here c2, takes the PA1 paragraphs after it and ends before the next
    // PAR, c5.
    EXPECT_EQ(claims({"PAC", "PAR", "PA1", "PA1", "PAR"}),
              (List{"CLM|2|P1:c1|P0:c2|P0:c3|P0:c4|P0:c5|", "CLM1|2|P0:c2|P0:c3|P0:c4|"}));
    // A PA1 ahead of any PAR is not part of the first claim, so CLM1 leaves out c1. It holds c2
    // alone because c3 already opens the next claim.
    EXPECT_EQ(claims({"PA1", "PAR", "PAR", "PA1"}),
              (List{"CLM|2|P0:c1|P0:c2|P0:c3|P0:c4|", "CLM1|2|P0:c2|"}));
    // Without a PAR paragraph there is no first claim, and CLM1 is left out altogether.
    EXPECT_EQ(claims({"PAC"}), (List{"CLM|2|P1:c1|"}));
    // A single heading paragraph of an abstract is plain text.
    EXPECT_EQ(ItemsOf("ippublication",
                      "<patent><abstract><paragraph type=\"PAC\">Only</paragraph></abstract></patent>"),
              (List{"AB|0|Only"}));
}
