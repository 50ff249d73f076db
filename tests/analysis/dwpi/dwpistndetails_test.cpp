// The STN detail steps: application and filing details in free text and as tables,
// priorities and assignees, each field text to its line form and the items derived.

#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using dwpitest::Lines;
using dwpitest::RunField;

namespace {

// Runs detail steps over tables of cases and compares the field text they leave and the items they
// add. A case goes from its text through ExpectRewrites, which runs the step on it and expects the
// field to stay with the engine, its text replaced by lines of tab-separated columns. Items are
// expected where a step derives something besides the text: the earliest date for priorities, the
// codes for assignees.
struct TextCase {
    const char* what;
    std::string text;
    std::string rewritten;
    Lines items;
};

// The field is called "X" for all steps, so the tags in the expected items, such as PRD and PAX,
// come from the step and not from the field. The argument is handed on unchanged; WPIDS:PA is the
// step here that is run with two different ones.
void ExpectRewrites(const char* step, const char* arg, const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        const dwpitest::Outcome out = RunField(step, "X", c.text, arg);
        EXPECT_FALSE(out.consumed) << step << ": " << c.what;
        EXPECT_EQ(out.text, c.rewritten) << step << ": " << c.what;
        EXPECT_EQ(out.items, c.items) << step << ": " << c.what;
    }
}

} // namespace

TEST(WpidsAdt, FreeTextEntries)
{
    // A second application of the same patent gets a blank in both the patent and the kind column,
    // so its line still has four columns. The application number is what ends the description: in
    // "Cont of US 2000-123456 20000101 later words" the text before it is kept in front of the
    // number, the date follows, and the rest is dropped. Without a date the last column stays
    // empty.
    ExpectRewrites(
        "WPIDS:ADT", "",
        {
            {"entries separated by \";\", a second application after \",\" without patent",
             "WO 2004035123 A1 WO 2003-EP11045 20031007; EP 1551234 A1 EP 2003-775123 20031007,\n"
             "WO 2003-EP11045 20031007",
             "WO 2004035123\tA1\tWO 2003-EP11045\t20031007\n"
             "EP 1551234\tA1\tEP 2003-775123\t20031007\n"
             " \t \tWO 2003-EP11045\t20031007",
             {}},
            {"a description before the application",
             "US 6712345 B1 Cont of US 2000-123456 20000101 later words",
             "US 6712345\tB1\tCont of US 2000-123456\t20000101", {}},
            {"an application that starts with its year", "US 6712345 B1 2000US-123456",
             "US 6712345\tB1\tUS 2000-123456\t", {}},
            {"words that never form a number are written as they came", "garbage words",
             "garbage words\t \t\t", {}},
            {"empty entries write nothing", "; , ;", "", {}},
            {"", "", "", {}},
        });
}

TEST(WpidsAdt, TableUnderAHeader)
{
    // APPLIC starts at offset 20 of the header, and the rows are cut there. In the second row the
    // left part is "EP 1551234 A1 Div", so Div is put before the application number although it
    // stands left of the cut. The last row has 15 characters and ends before the cut, which leaves
    // application and date empty. The blank line writes nothing.
    ExpectRewrites("WPIDS:ADT", "",
                   {
                       {"rows cut at the header's APPLIC column",
                        "PATENT NO      KIND APPLICATION          DATE\n"
                        "-------------- ---- -------------------- --------\n"
                        "WO 2004035123  A1   WO 2003-EP11045      20031007\n"
                        "EP 1551234 A1 Div   EP 2003-775123  20031007\n"
                        "\n"
                        "WO2004035123 A1",
                        "WO 2004035123\tA1\tWO 2003-EP11045\t20031007\n"
                        "EP 1551234\tA1\tDiv EP 2003-775123\t20031007\n"
                        "WO 2004035123\tA1\t\t",
                        {}},
                   });
}

TEST(WpidsFdt, FreeTextAndTable)
{
    // The kind starts at 15, the description at 20 and the second number at 35, while the header
    // has its second PATENT NO at 37. The columns must therefore be taken from the row and not
    // from the header. In the IN row of a later case the number is 17 long and the kind starts at
    // 18, so the other columns move by the same 3, to 23 and 38.
    const std::string widened = std::string("EP 1551234") + "     " + "A1" + "   " + "Based on" +
                                "       " + "WO 2004035123";
    // Here the number column is 11 wide and the kind 4, so the description starts at 15 and the
    // second number at 32.
    const std::string together =
        std::string("EP1551234  ") + "A1  " + "Based on         " + "WO2004035123";
    ExpectRewrites(
        "WPIDS:FDT", "",
        {
            {"free text",
             "EP 1551234 A1 Based on WO 2004035123; US 2005123456 A1 Cont of US6123456 ignored, "
             "Div ex US 6000001",
             "EP 1551234\tA1\tBased on\tWO 2004035123\n"
             "US 2005123456\tA1\tCont of\tUS 6123456\n"
             " \t \tDiv ex\tUS 6000001",
             {}},
            {"a table whose number column is wider than the base",
             "PATENT NO      KIND FILING DETAILS   PATENT NO\n"
             "-------------- ---- ---------------- -------------\n" + widened,
             "EP 1551234\tA1\tBased on\tWO 2004035123", {}},
            {"a number wider than the column the first row taught pushes its row right",
             "PATENT NO      KIND FILING DETAILS   PATENT NO\n"
             "-------------- ---- ---------------- -------------\n" + widened + "\n" +
                 "IN 2004MUMNP01234 A1   Based on       WO 2004035123",
             "EP 1551234\tA1\tBased on\tWO 2004035123\n"
             "IN 2004MUMNP01234\tA1\tBased on\tWO 2004035123", {}},
            {"a table with country and number run together: kind is 4 wide",
             "PATENT NO  KIND FILING DETAILS   PATENT NO\n" + together,
             "EP 1551234\tA1\tBased on\tWO 2004035123", {}},
        });
}

TEST(WpidsPrai, PrioritiesAndTheEarliestDate)
{
    // PRD takes the earliest valid date, not the first one: 20011231 comes before 20021016.
    // 19981399 would sort lower still, but month 13 makes it no date, so it stays in the text and
    // is passed over for PRD. Leading zeros of the serial number go, as in 2001-0987 to 2001-987.
    ExpectRewrites(
        "WPIDS:PRAI", "",
        {
            {"entries separated by \";\", words after the date ignored",
             "DE 2002-10248123 20021016; DE 2003-10301234 20030115;\n"
             "US 2001-0987 20011231 extra; 1998US-012345 19981399",
             "DE 2002-10248123\t20021016\nDE 2003-10301234\t20030115\nUS 2001-987\t20011231\n"
             "US 1998-12345\t19981399",
             {"PRD|0|2001-12-31"}},
            {"a number the normaliser never accepts", "XX 20021016", "XX 20021016\t", {}},
            {"", "", "", {}},
        });
}

TEST(WpidsPa, NamesAndAssigneeCodes)
{
    // Names go to the text and codes to PAX as two separate lists that can't be paired by
    // position: the third name, NO CODE LINE, has no code, and the third code, ABC, belongs to
    // BROKEN. An unclosed code at the start of a line loses the whole line, while one after a name
    // still gives both.
    ExpectRewrites("WPIDS:PA", "",
                   {
                       {"codes before, after, unclosed; a line without a code keeps its name",
                        "(NORD-N) NORDPHARM  AG\nSHARP KK (SHAF )\n(BAYF BAYER AG\n"
                        "NO  CODE LINE\nBROKEN (ABC\n) X (Y)\n(KILI-N)",
                        "NORDPHARM AG\nSHARP KK\nNO CODE LINE\nBROKEN", {"PAX|0|NORD-N\nSHAF\nABC\nKILI-N"}},
                       {"form feeds are no line ends without the argument",
                        "(A) ONE\f(B) TWO", "ONE\f(B) TWO", {"PAX|0|A"}},
                   });
    // With "Q" the same text splits at the form feed into two names and two codes; without it the
    // second code stayed inside the first name.
    ExpectRewrites("WPIDS:PA", "Q",
                   {{"Questel-Orbit values end with form feeds", "(A) ONE\f(B) TWO",
                     "ONE\nTWO", {"PAX|0|A\nB"}}});
}
