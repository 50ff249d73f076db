/*
 * Checks how exported documents become records, over a whole fixture and over fragments placed in
 * one document. Fields become items named by their QOfn, with their paragraphs joined by line
 * breaks. Pictures become %IMAGE items, and the main subject besides the text rules is which
 * document a picture belongs to when it stands outside of one.
 */
#include "readers/xmlrecognizers/questelrecognizer.h"

#include "readers/xmltesthelpers.h"

#include <gtest/gtest.h>

namespace {

using xmltest::ItemsOf;
using xmltest::ReadXml;
using List = std::vector<std::string>;

// The base names the record's database and gives no item, so the expected lists hold what the
// fields alone produce.
List FieldItems(const std::string& fields)
{
    return ItemsOf("QOitem", "<QOdocument><QObase>PLUSPAT</QObase>" + fields + "</QOdocument>");
}

} // namespace

TEST(QuestelRecognizer, ReadsTheDocumentsOfAnExport)
{
    const auto outcome = ReadXml(xmltest::Fixture("questel.xml"));
    ASSERT_TRUE(outcome.recognized);
    ASSERT_EQ(outcome.count, 2);
    const std::vector<xmltest::Record> expected = {
        {"FAMPAT", "QuestelXML", "", "(C) QUESTEL-ORBIT", "", "", "(C) QUESTEL-ORBIT", "", "FAMPAT",
         {
             "TI|0|Hinge with damper for furniture",
             "PA|0|HETTICH PAUL GMBH & CO KG\nBLUM JULIUS GMBH",
             "AB|0|A hinge (1) has a linear damper that slows\nthe door.",
             "PN|0|EP1566512 A1 2005-08-24\nUS7251857 B2 2007-08-07",
             // The document announced pictures and held none: they follow it.
             "%IMAGE|0|EP1566512_1.gif",
             "%IMAGE|0|EP1566512_2.gif",
         }},
        // It holds its picture, so the one after it is not its own.
        {"FAMPAT", "QuestelXML", "", "(C) QUESTEL-ORBIT", "", "", "(C) QUESTEL-ORBIT", "", "FAMPAT",
         {"TI|0|Drawer runner", "%IMAGE|0|DE10234567.gif"}},
    };
    EXPECT_EQ(outcome.records, expected);
    EXPECT_EQ(ReadXml(xmltest::Fixture("questel.xml"), true).records, expected);
}

TEST(QuestelRecognizer, FieldsAndParagraphs)
{
    // Inside a paragraph QOis4 becomes a space and QOis3 a line break, so "one", "two", "three"
    // read as "one two" and "three" on the next line. A field without a name or without text gives
    // nothing, and neither does a picture whose nomfich is empty or absent.
    const struct {
        const char* fields;
        List items;
    } cases[] = {
        {"<QOfield><QOfn>X</QOfn><QOpar>A</QOpar><QOpar>B</QOpar></QOfield>", {"X|0|A\nB"}},
        {"<QOfield><QOfn>X</QOfn><QOpar></QOpar><QOpar/></QOfield>", {}},
        {"<QOfield><QOpar>no name</QOpar></QOfield>", {}},
        {"<QOfield><QOfn>X</QOfn><QOpar>one<QOis4/>two<QOis3/>three</QOpar></QOfield>",
         {"X|0|one two\nthree"}},
        // Words before an inline tag stay apart, and the white space of the layout does not
        // begin a name or a paragraph.
        {"<QOfield>\n  <QOfn>AB</QOfn>\n  <QOpar>\n    A <QOsen>big</QOsen> word</QOpar>\n</QOfield>",
         {"AB|0|A big word"}},
        {"<QOfield/><QOfield><QOfn>Y</QOfn><QOpar>after</QOpar></QOfield>", {"Y|0|after"}},
        {"<QOlinkimage nomfich=''/><QOlinkimage/><QOlinkimage nomfich='x.gif'></QOlinkimage>",
         {"%IMAGE|0|x.gif"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldItems(c.fields), c.items) << c.fields;
}

// The first document announces a picture and holds none, so it takes a.gif and b.gif behind it;
// the QOcpim in front of them does not break the run, but the next QOdocument does. The second
// holds c.gif itself, and d.gif therefore goes to no record.
TEST(QuestelRecognizer, PicturesAfterADocumentEndAtTheFirstOtherToken)
{
    const auto outcome = ReadXml(xmltest::Document(
        "QOitem", "<QOdocument img=\"1\"><QObase>FAMPAT</QObase></QOdocument>"
                  "<QOcpim>...</QOcpim><QOlinkimage nomfich='a.gif'/>"
                  "<QOlinkimage nomfich='b.gif'/>"
                  "<QOdocument img=\"1\"><QObase>FAMPAT</QObase>"
                  "<QOlinkimage nomfich='c.gif'/></QOdocument>"
                  "<QOlinkimage nomfich='d.gif'/>"));
    ASSERT_EQ(outcome.records.size(), 2u);
    EXPECT_EQ(outcome.records[0].items, (List{"%IMAGE|0|a.gif", "%IMAGE|0|b.gif"}));
    EXPECT_EQ(outcome.records[1].items, (List{"%IMAGE|0|c.gif"}));
}
