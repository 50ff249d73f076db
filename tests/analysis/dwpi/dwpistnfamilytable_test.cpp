// "WPIDS:PI": STN family tables in their layouts, rows to the line form of PI and the items
// derived from them.

#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using dwpitest::Lines;
using dwpitest::RunField;

// Runs whole tables through the step and checks two results: the rows, which replace the field
// text, and the items the step adds itself. The first row settles the column widths, so "WO
// 2004035123 A1", with its kind at 14 where the base layout has 12, moves date and week by 2 for
// the rows after it as well. Lines of states below a row are gathered into DS under that row's
// number, and continuation lines extend the last code.
TEST(WpidsPi, TableRowsBecomePiLinesWithTheirDerivedItems)
{
    const struct {
        const char* layout;
        std::string text;
        // A row has seven columns: number, kind, date, week, language, pages and IPC. Empty ones
        // keep their tabs, so a column can be found by counting.
        std::string rows;
        // The order is fixed: DS, PNUM, PDATE, USPN, with those left out that have nothing to
        // hold. A six-digit date gets its century, as 920623 becomes 1992-06-23. A code before any
        // row is written with an empty number, as "\tRW\t".
        Lines items;
    } cases[] = {
        {"a number longer than the base width widens the column and shifts date and week",
         "WO 2004035123 A1 20040429 (200427)* DE   62p\n"
         "   RW: AT BE BG CH\n"
         "       CY CZ\n"
         "    W: AE AG\n"
         "EP 1551234    A1 20050713 (200546)  DE\n"
         "US 2005123456 A1 20050901 (200558)  EN\n",
         "WO 2004035123\tA1\t20040429\t200427\tDE\t62p\t\n"
         "EP 1551234\tA1\t20050713\t200546\tDE\t\t\n"
         "US 2005123456\tA1\t20050901\t200558\tEN\t\t",
         {"DS|0|WO 2004035123\tRW\tAT BE BG CH CY CZ\nWO 2004035123\tW\tAE AG",
          "PNUM|0|WO 2004035123", "PDATE|0|2004-04-29", "USPN|0|US 2005123456"}},
        {"the base widths",
         "US 5123456  A  920623 (9227)* EN  12        A61K031/00\n",
         "US 5123456\tA\t920623\t9227\tEN\t12\tA61K-031/00",
         {"PNUM|0|US 5123456", "PDATE|0|1992-06-23", "USPN|0|US 5123456"}},
        {"country and number run together",
         "WO2004035123 A1 20040429 (200427)* DE   62p",
         "WO 2004035123\tA1\t20040429\t200427\tDE\t62p\t",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a table with a header",
         "PATENT NO      KIND DATE     WEEK      LA  PG  MAIN IPC\n"
         "-------------- ---- -------- --------- --- --- -----------\n"
         "WO 2004035123  A1 20040429 (200427)* DE  62  C07D401/04\n"
         "    RW: AT BE\n",
         "WO 2004035123\tA1\t20040429\t200427\tDE\t62\tC07D-401/04",
         {"DS|0|WO 2004035123\tRW\tAT BE", "PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a date that is none stays as it is in PDATE",
         "EP 1551234    A1 2005XXXX (200546)  DE",
         "EP 1551234\tA1\t2005XXXX\t200546\tDE\t\t",
         {"PNUM|0|EP 1551234", "PDATE|0|2005XXXX"}},
        {"states before any row, a code without states, a continuation without a line",
         "       AT BE\n   RW:\nEP 1551234    A1 20050713 (200546)  DE",
         "EP 1551234\tA1\t20050713\t200546\tDE\t\t",
         {"DS|0|\tRW\t", "PNUM|0|EP 1551234", "PDATE|0|2005-07-13"}},
        {"a header alone", "PATENT NO      KIND DATE\n-------------- ---- ----\n", "", {}},
    };
    for (const auto& c : cases) {
        const dwpitest::Outcome out = RunField("WPIDS:PI", "PI", c.text);
        EXPECT_FALSE(out.consumed) << c.layout;
        EXPECT_EQ(out.text, c.rows) << c.layout;
        EXPECT_EQ(out.items, c.items) << c.layout;
    }
}

TEST(WpidsPi, TextWithoutWordsIsLeftAlone)
{
    // Such text comes back with its white space unchanged, unlike a header alone, which is
    // rewritten to an empty text.
    for (const char* text : {"", "   ", "\n\t\n"}) {
        const dwpitest::Outcome out = RunField("WPIDS:PI", "PI", text);
        EXPECT_FALSE(out.consumed);
        EXPECT_EQ(out.text, text);
        EXPECT_TRUE(out.items.empty());
    }
}
