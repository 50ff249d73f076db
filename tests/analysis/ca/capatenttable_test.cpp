// "CA:PI": the host's fixed-column patent table into PI lines and the items it gives.

#include "analysis/ca/capatenttable.h"
#include "catesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Fills a cell with blanks up to its column width: Pad("A1", 4) gives "A1" and two blanks. Taking
// the larger size keeps resize from cutting a longer cell, which then pushes the cells after it to
// the right. The width must not be negative, as the cast would turn it into a huge size.
std::string Pad(const std::string& cell, int width)
{
    std::string padded = cell;
    padded.resize(std::max(cell.size(), static_cast<std::size_t>(width)), ' ');
    return padded;
}

// A row in the columns of the layout, as the host writes it.
std::string Row(const CaPatentColumns& c, const std::string& number, const std::string& kind,
                const std::string& date, const std::string& application,
                const std::string& rest)
{
    return Pad(number, c.number) + Pad(kind, c.kind) + Pad(date, c.date) +
           Pad(application, c.application) + rest;
}

// Builds a row in the default columns. An application left empty is still padded, so whatever is
// given as the rest, even a mark alone, starts in its proper column.
std::string Wide(const std::string& number, const std::string& kind, const std::string& date,
                 const std::string& application = "", const std::string& rest = "")
{
    return Row(kCaPatentColumns, number, kind, date, application, rest);
}

// The caption and the dashes under it belong together, as the step skips both. They end in a line
// break, so the first row can be appended directly.
const std::string kHeader = "PATENT NO.          KIND   DATE        APPLICATION NO.       DATE\n"
                            "------------------- ------ ----------- --------------------- ----\n";

// One run of the step: the host's text goes in, the rewritten text and the record's items come
// out. The label only serves the failure messages.
struct Case {
    const char* what;
    std::string text;
    // Chooses the layout: empty for the default columns, "D" for the narrower ones.
    const char* arg;
    // One line per patent with five cells between tabs: number, kind, date, application and its
    // date. A missing cell is written as a single blank, so a line keeps its four tabs.
    std::string rows;
    Items items;
};

// The mark "<--" is cut from the last cell and its row stays in place; it only decides which row
// gives PNUM and PDATE. USPN does not depend on it: with a WO row first and "US 5123456" second,
// PNUM is the WO number and USPN still holds the US one.
TEST(CaPi, TableRowsBecomePiLinesWithTheirItems)
{
    // Two rules are easy to miss here. A number loses its leading zeros, so "US 05123456" becomes
    // "US 5123456". A DS line is patent, code and states between tabs, and an indented line
    // without a colon extends the list above it: "AU" is joined with a comma and a blank although
    // the line before it ends in "AT" without one. Once a table row has come in between, such a
    // line is dropped.
    const Case cases[] = {
        {"without a mark PNUM and PDATE are the first row's, the date in the one date form",
         kHeader + Wide("WO 2004035123", "A1", "20040429", "WO 2003-EP11045", "20031007") +
             "\n" + Wide("DE 10248123", "A1", "20040513", "DE 2002-10248123", "20021016"),
         "",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007\n"
         "DE 10248123\tA1\t20040513\tDE 2002-10248123\t20021016",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"the marked second row gives PNUM and PDATE, the date converted",
         kHeader + Wide("WO 2004035123", "A1", "20040429", "WO 2003-EP11045", "20031007") +
             "\n" + Wide("DE 10248123", "A1", "20040513", "DE 2002-10248123", "20021016 <--") +
             "\n" + Wide("EP 1551832", "A1", "20050713", "EP 2003-808675", "20031007"),
         "",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007\n"
         "DE 10248123\tA1\t20040513\tDE 2002-10248123\t20021016\n"
         "EP 1551832\tA1\t20050713\tEP 2003-808675\t20031007",
         {"PNUM|0|DE 10248123", "PDATE|0|2004-05-13"}},
        {"a mark with nothing before it leaves an empty rest cell",
         kHeader + Wide("JP 2004123456", "A2", "20040415", "JP 2003-12345", "<--"), "",
         "JP 2004123456\tA2\t20040415\tJP 2003-12345\t ",
         {"PNUM|0|JP 2004123456", "PDATE|0|2004-04-15"}},
        {"a short row gets blanks for its missing cells; numbers are normalised",
         kHeader + Wide("US 05123456", "A", "19920616"), "",
         "US 5123456\tA\t19920616\t \t ",
         {"USPN|0|US 5123456", "PNUM|0|US 5123456", "PDATE|0|1992-06-16"}},
        {"every US number is a USPN line",
         kHeader + Wide("US 2004087601", "A1", "20040506", "US 2003-686543", "20031015") +
             "\n" + Wide("US 6890123", "B2", "20050510", "US 2003-686543", "20031015"),
         "",
         "US 2004087601\tA1\t20040506\tUS 2003-686543\t20031015\n"
         "US 6890123\tB2\t20050510\tUS 2003-686543\t20031015",
         {"USPN|0|US 2004087601\nUS 6890123", "PNUM|0|US 2004087601",
          "PDATE|0|2004-05-06"}},
        {"designated states: a line per code, continued after a comma, for the row above",
         kHeader + Wide("WO 2004035123", "A1", "20040429", "WO 2003-EP11045", "20031007") +
             "\n    W: AE, AG, AL,\n        AM, AT\n        AU\n    RW: GH, GM\n" +
             Wide("EP 1551832", "A1", "20050713") + "\n        R: AT, BE",
         "",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007\n"
         "EP 1551832\tA1\t20050713\t \t ",
         {"DS|0|WO 2004035123\tW\tAE, AG, AL, AM, AT, AU\nWO 2004035123\tRW\tGH, GM\n"
          "EP 1551832\tR\tAT, BE",
          "PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"an empty code or state list is a blank; states before any row have no patent",
         "    : AT\n    W:\n" + kHeader + Wide("WO 2004035123", "A1", "20040429"), "",
         "WO 2004035123\tA1\t20040429\t \t ",
         {"DS|0| \t \tAT\n \tW\t ", "PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"an indented line without colon after a row continues nothing",
         kHeader + Wide("WO 2004035123", "A1", "20040429") + "\n        AE, AG", "",
         "WO 2004035123\tA1\t20040429\t \t ", {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"the header is found in any letter case; it and the line under it are skipped",
         "Patent No.  Kind  Date\nWO 1 WHATEVER\n\n" + Wide("WO 2004035123", "A1", "20040429"),
         "", "WO 2004035123\tA1\t20040429\t \t ",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"argument D: the narrower columns",
         Row(kCaPatentColumnsNarrow, "WO 2004035123", "A1", "20040429", "WO 2003-EP11045",
             "20031007 <--"),
         "D",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a row in the columns is cut at them also without a header",
         Wide("WO 2004035123", "A1", "20040429", "WO 2003-EP11045", "20031007"), "",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a row written without the columns is read by its words, not cut through them",
         "WO 2004035123  A1  20040429\nUS 5123456 A 19920616", "",
         "WO 2004035123\tA1\t20040429\t \t \nUS 5123456\tA\t19920616\t \t ",
         {"USPN|0|US 5123456", "PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a row read by its words may carry the mark",
         "WO 2004035123 A1 20040429\nUS 5123456 A 19920616 <--", "",
         "WO 2004035123\tA1\t20040429\t \t \nUS 5123456\tA\t19920616\t \t ",
         {"USPN|0|US 5123456", "PNUM|0|US 5123456", "PDATE|0|1992-06-16"}},
        {"inside a table a row whose words do not keep to the columns is read by its words",
         kHeader + "WO 2004035123  A1  20040429", "",
         "WO 2004035123\tA1\t20040429\t \t ",
         {"PNUM|0|WO 2004035123", "PDATE|0|2004-04-29"}},
        {"a number wider than its column pushes the rest of the row right, the mark too",
         kHeader + Wide("WO 2004035123", "A1", "20040429", "WO 2003-EP11045", "20031007") +
             "\n" + "IN 2004MUMNP0001234567 A1     20050318    IN 2004-MU1234        20040315 <--",
         "",
         "WO 2004035123\tA1\t20040429\tWO 2003-EP11045\t20031007\n"
         "IN 2004MUMNP0001234567\tA1\t20050318\tIN 2004-MU1234\t20040315",
         {"PNUM|0|IN 2004MUMNP0001234567", "PDATE|0|2005-03-18"}},
        {"only a header", kHeader, "", "", {}},
        {"nothing", "", "", "", {}},
    };
    // Each case gets its own record, as items left from an earlier one would change the
    // comparison.
    for (const Case& c : cases) {
        TagDoc record;
        const CaFieldResult result = RunCaField("CA:PI", record, "PI", c.text, c.arg);
        // The step answers false because the field is not finished: the rewritten lines stay in
        // its text for the caller to store. That is why no PI item is expected in the record.
        EXPECT_FALSE(result.consumed) << c.what;
        EXPECT_EQ(result.text, c.rows) << c.what;
        // The order of the items counts too: DS and USPN come before PNUM, and PDATE follows it.
        EXPECT_EQ(CaItemLines(record), c.items) << c.what;
    }
}

// The first marked row decides; a later mark does not move PNUM.
TEST(CaPi, TheFirstMarkedRowIsTheRecordsOwnPatent)
{
    // Both rows carry the mark, so a step that let the last one win would give "DE 2" and
    // 2004-02-02.
    TagDoc record;
    // The empty application is passed explicitly so that the mark falls into the last column,
    // where a date would otherwise stand.
    const std::string text = kHeader + Wide("WO 1", "A1", "20040101", "", "<--") + "\n" +
                             Wide("DE 2", "A1", "20040202", "", "<--");
    RunCaField("CA:PI", record, "PI", text);
    EXPECT_EQ(CaItemLines(record), (Items{"PNUM|0|WO 1", "PDATE|0|2004-01-01"}));
}

} // namespace
