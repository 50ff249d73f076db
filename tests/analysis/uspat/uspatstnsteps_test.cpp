// The STN publication, application and accession steps of the US and JP patent records: the
// field text in, the consumed flag, the rewritten lines and the items written out.

#include "analysis/analysisclock.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* step;
    std::string text;
    bool consumed;
    std::string expected;
    Lines items;
};

void Check(const Case& c)
{
    const USPatStepResult result = RunUSPatFieldStep(c.step, "PI", c.text);
    EXPECT_EQ(result.consumed, c.consumed) << c.step << " on \"" << c.text << '"';
    EXPECT_EQ(result.text, c.expected) << c.step << " on \"" << c.text << '"';
    EXPECT_EQ(result.items, c.items) << c.step << " on \"" << c.text << '"';
}

} // namespace

TEST(UsStnPi, PublicationLinesBecomeNumberKindAndIsoDate)
{
    const Case cases[] = {
        {"USSTN:PI", "US 6712345        B1  20040330", false, "US 6712345\tB1\t2004-03-30",
         {"PDATE|0|2004-03-30", "PNUM|0|US 6712345", "USPN|0|US 6712345"}},
        // The earlier date names the publication, though its line comes second.
        {"USSTN:PI", "US 6734567   B2 20040511\nUS 2003012345 A1 20030116", false,
         "US 6734567\tB2\t2004-05-11\nUS 2003012345\tA1\t2003-01-16",
         {"PDATE|0|2003-01-16", "PNUM|0|US 2003012345", "USPN|0|US 6734567\nUS 2003012345"}},
        // Of two lines of one date the first stays the publication.
        {"USSTN:PI", "US 1111111 A 20000101\r\nUS 2222222 B 20000101", false,
         "US 1111111\tA\t2000-01-01\nUS 2222222\tB\t2000-01-01",
         {"PDATE|0|2000-01-01", "PNUM|0|US 1111111", "USPN|0|US 1111111\nUS 2222222"}},
        // A trailing remark goes; a number of another country is no US number.
        {"USSTN:PI", "WO 2002012345 A2 20020214 (Ref. 12)\nus 7000001 B1 20060103", false,
         "WO 2002012345\tA2\t2002-02-14\nus 7000001\tB1\t2006-01-03",
         {"PDATE|0|2002-02-14", "PNUM|0|WO 2002012345", "USPN|0|us 7000001"}},
        // No kind: the date follows the number; a second letter token joins the date text,
        // which then does not parse and stays.
        {"USSTN:PI", "US 5123456 19920623", false, "US 5123456\t\t1992-06-23",
         {"PDATE|0|1992-06-23", "PNUM|0|US 5123456", "USPN|0|US 5123456"}},
        {"USSTN:PI", "US 5123456 B1 E2 19920623", false, "US 5123456\tB1\tE2 19920623",
         {"USPN|0|US 5123456"}},
        // A number no normaliser accepts takes the whole line and gives no date.
        {"USSTN:PI", "see original", false, "see original\t\t", {}},
        {"USSTN:PI", "(see original)", false, "", {}},
        {"USSTN:PI", "\n\n", false, "", {}},
        {"USSTN:PI", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(UsStnAi, ApplicationLinesWithTheirSeriesCodesAndNotes)
{
    const Case cases[] = {
        {"USSTN:AI", "US 2001-901234        20010710 (9)", false,
         "US 2001-901234\t2001-07-10\t9", {"ADATE|0|2001-07-10"}},
        // A kind code between number and date: the date is still found, the kind goes to
        // the column after the series code's (empty without one).
        {"USSTN:AI", "US 2003-623456      A1  20030715 (10)\nWO 2005-US6789 A 20050301", false,
         "US 2003-623456\t2003-07-15\t10\tA1\nWO 2005-US6789\t2005-03-01\t\tA",
         {"ADATE|0|2003-07-15"}},
        {"USSTN:AI", "US 2004-555666 20040601 (10)\nUS 2003-000777 20030105", false,
         "US 2004-555666\t2004-06-01\t10\nUS 2003-777\t2003-01-05", {"ADATE|0|2003-01-05"}},
        // A line beginning with six blanks is a note of the application above it; the lines
        // after it are applications again.
        {"USSTN:AI",
         "US 2004-555666 20040601 (10)\n      Division of US 2002-123456\nUS 2001-000001 20010101",
         false, "US 2004-555666\t2004-06-01\t10\nUS 2001-1\t2001-01-01",
         {"ADATE|0|2001-01-01", "RLI|0|Division of US 2002-123456"}},
        // A note the host wrapped is one note; a note of its own starts a new one.
        {"USSTN:AI",
         "US 2004-555666 20040601 (10)\n"
         "      Division of Ser. No. US 2002-123456, filed on 8 Jan 2002, now\n"
         "      patented, Pat. No. US 6734567\n"
         "      Continuation-in-part of Ser. No. US 2001-000111, filed on 1 Jan\n"
         "      2001, ABANDONED\n"
         "      Provisional of Ser. No. US 2000-1, filed on 2 Jan 2000,\n"
         "      Expired",
         false, "US 2004-555666\t2004-06-01\t10",
         {"ADATE|0|2004-06-01",
          "RLI|0|Division of Ser. No. US 2002-123456, filed on 8 Jan 2002, now patented, Pat. No. "
          "US 6734567\nContinuation-in-part of Ser. No. US 2001-000111, filed on 1 Jan 2001, "
          "ABANDONED\nProvisional of Ser. No. US 2000-1, filed on 2 Jan 2000, Expired"}},
        {"USSTN:AI", "      US 2004-555666 20040601", false, "",
         {"RLI|0|US 2004-555666 20040601"}},
        // A date that does not parse stays as given and gives no ADATE; a remark that is no
        // series code stays as printed.
        {"USSTN:AI", "US 2004-555666 June 2004 (10)", false, "US 2004-555666\tJune 2004\t10", {}},
        {"USSTN:AI", "US 2004-555666 20040601 (10) (PCT)", false,
         "US 2004-555666\t2004-06-01\t(10) (PCT)", {"ADATE|0|2004-06-01"}},
        {"USSTN:AI", "US 2004-555666 20040601 ()", false, "US 2004-555666\t2004-06-01\t()",
         {"ADATE|0|2004-06-01"}},
        {"USSTN:AI", "Ser. No. 12", false, "Ser. No. 12\t", {}},
        {"USSTN:AI", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(JpStnPi, PublicationLinesWithAFourthColumn)
{
    const Case cases[] = {
        {"JPSTN:PI", "JP 2004123456 A 20040422 Heisei (12 pages)", false,
         "JP 2004123456\tA\t20040422\tHeisei",
         {"PNUM|0|JP 2004123456", "PDATE|0|2004-04-22"}},
        // Without a kind the date follows the number; the last further token is kept.
        {"JPSTN:PI", "JP 3456789 20040101 B2 x y\nUS 6000000 B1 19991207", false,
         "JP 3456789\t\t20040101\ty\nUS 6000000\tB1\t19991207\t",
         {"PNUM|0|JP 3456789", "PDATE|0|2004-01-01", "USPN|0|US 6000000"}},
        // The first line's date is kept as given when it does not parse.
        {"JPSTN:PI", "JP 3456789 B2 Heisei16", false, "JP 3456789\tB2\tHeisei16\t",
         {"PNUM|0|JP 3456789", "PDATE|0|Heisei16"}},
        {"JPSTN:PI", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(JpStnAi, ApplicationLinesWithoutTheirFirstParenthesisedPart)
{
    const Case cases[] = {
        {"JPSTN:AI", "JP 2002-123456 (2002JP-123456) 20020415 (Heisei)", false,
         "JP 2002-123456\t20020415", {}},
        {"JPSTN:AI", "JP 2002-123456 20020415\n      note\nJP 2003-1 20030101", false,
         "JP 2002-123456\t20020415", {}},
        // An opening parenthesis without its closing one stays and ends the date.
        {"JPSTN:AI", "JP 2002-123456 20020415 (open", false, "JP 2002-123456\t20020415", {}},
        {"JPSTN:AI", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(StnAn, KeepsTheAccessionNumberAndWritesTheEntryDateAndWeek)
{
    const Case cases[] = {
        {"STN:AN", "2004:223344 USPATFULL ED 20040510 EW 200419", false, "2004:223344",
         {"ED|0|20040510", "EW|0|200419"}},
        {"STN:AN", "2005092345 PCTFULL EW 200540", false, "2005092345", {"EW|0|200540"}},
        {"STN:AN", "2005092345 PCTFULL ED 20051010 EW ", false, "2005092345",
         {"ED|0|20051010"}},
        {"STN:AN", "2004:223344  USPATFULL ED 20040510", false, "2004:223344",
         {"ED|0|20040510"}},
        {"STN:AN", "2004:223344 USPATFULL", false, "2004:223344", {}},
        {"STN:AN", "2004:223344", false, "2004:223344", {}},
        // Nothing after " ED ", or a blank first: no entry date.
        {"STN:AN", "2004:1 USPATFULL ED ", false, "2004:1", {}},
        {"STN:AN", "2004:1 USPATFULL ED  20040510", false, "2004:1", {}},
        // A leading blank does not cost the accession number.
        {"STN:AN", "  2004:1 USPAT2", false, "2004:1", {}},
        {"STN:AN", "   ", false, "", {}},
        {"STN:AN", "", true, "", {}},
    };
    for (const Case& c : cases)
        Check(c);
}
