/*
 * Checks ParsePatentNumber, which matches a patent number at the start of a text and splits it
 * into country, year, number and kind. A parameterized test runs a table of accepted inputs and
 * compares the parts, the end offset and the matched text for each. Separate tests cover refused
 * inputs, NUL and high bytes inside the text, and numbers of many thousand digits.
 */
#include "records/patents/patentnumberparts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A year of 0 means that no year was split off, and an empty kind that none was found. The number
// is kept as text, so leading zeros survive, as in "0012345". end is the offset just past the
// matched text.
struct ParseCase {
    const char* input;
    const char* country;
    int year;
    const char* number;
    const char* kind;
    int end;
};

// Names the case by its input in test output.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class ParsePatentNumberAccepts : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsePatentNumberAccepts, FillsParts)
{
    const ParseCase& c = GetParam();
    const std::string input = c.input;
    PatentNumberParts parts;
    // A refusal ends the case here, because the parts are worth comparing only after a successful
    // parse.
    ASSERT_TRUE(ParsePatentNumber(input, parts)) << input;
    EXPECT_EQ(parts.country, c.country);
    EXPECT_EQ(parts.year, c.year);
    EXPECT_EQ(parts.number, c.number);
    EXPECT_EQ(parts.kind, c.kind);
    EXPECT_EQ(parts.end, c.end);
    // The text keeps the input's own spelling: "us5123456b1" gives the country "US", but its text
    // stays in lower case.
    EXPECT_EQ(parts.text, input.substr(0, c.end));
}

// For WO the first two digits give the year: 02 and 50 fall in the 2000s, 51 and 99 in the 1900s.
// Nine digits carry a four-digit year, and two digits are too few for one. A US number of eleven
// digits gives its first four as the year, but not with kind B2. With eight digits and A1, 20
// means 2000 and 21 means 2001.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsePatentNumberAccepts,
    testing::Values(
        // input                      country year  number      kind  end
        ParseCase{"US 5123456 B1",          "US", 0,    "5123456",  "B1", 13},
        ParseCase{"us5123456b1",            "US", 0,    "5123456",  "b1", 11},
        ParseCase{"WO 9912345 A1",          "WO", 1999, "12345",    "A1", 13},
        ParseCase{"WO 200212345 A1",        "WO", 2002, "12345",    "A1", 15},
        ParseCase{"WO 0212345",             "WO", 2002, "12345",    "",   10},
        ParseCase{"WO 5012345",             "WO", 2050, "12345",    "",   10},
        ParseCase{"WO 5112345",             "WO", 1951, "12345",    "",   10},
        ParseCase{"WO 1999",                "WO", 2019, "99",       "",   7},
        ParseCase{"WO 12",                  "WO", 0,    "12",       "",   5},
        ParseCase{"US 20010012345 A1",      "US", 2001, "0012345",  "A1", 17},
        ParseCase{"US 20012345 A1",         "US", 2000, "012345",   "A1", 14},
        ParseCase{"US 21012345 A1",         "US", 2001, "012345",   "A1", 14},
        ParseCase{"US 5 A1",                "US", 0,    "5",        "A1", 7},
        ParseCase{"US 20010012345",         "US", 2001, "0012345",  "",   14},
        ParseCase{"US 2001001",             "US", 0,    "2001001",  "",   10},
        ParseCase{"US 20010012345 B2",      "US", 0,    "20010012345", "B2", 17},
        ParseCase{"EP 1234567 A",           "EP", 0,    "1234567",  "A",  12},
        ParseCase{"EP 1234567 A2 (Siemens)", "EP", 0,   "1234567",  "A2", 13},
        ParseCase{"US D456789",             "US", 0,    "D456789",  "",   10},
        ParseCase{"US D20010012",           "US", 0,    "D20010012", "",  12},
        ParseCase{"JP 2001123456 A",        "JP", 0,    "2001123456", "A", 15},
        ParseCase{"US 5123456\tTitle",      "US", 0,    "5123456",  "",   10},
        // A tab before the kind ends the patent text at the tab.
        ParseCase{"US 5123456\tB1 title",   "US", 0,    "5123456",  "B1", 10},
        ParseCase{"US 5123456 \tA title",   "US", 0,    "5123456",  "A",  11},
        // A letter that is no kind code: the text ends after the number.
        ParseCase{"US 5123456 Beta",        "US", 0,    "5123456",  "",   10},
        ParseCase{"US 5123456 B12",         "US", 0,    "5123456",  "",   10},
        ParseCase{"US 5123456 \tBeta",      "US", 0,    "5123456",  "",   11},
        ParseCase{"US 5123456 C1",          "US", 0,    "5123456",  "",   10},
        ParseCase{"US5123456",              "US", 0,    "5123456",  "",   9},
        ParseCase{"US \r\n 5123456 B1\n",   "US", 0,    "5123456",  "B1", 16},
        ParseCase{"US 5123456-B1",          "US", 0,    "5123456",  "",   10}));

TEST(ParsePatentNumber, RefusesTextsThatNameNoPatent)
{
    const char* const inputs[] = {
        "",      "US 5",  "US51",   "5123456 B1", "U 5123456", "US        ",
        "US B1 ", "USA 5123456", "\xC4\xD6 5123456", "U\xE9 1234567", "us -5123456",
    };
    for (const char* input : inputs) {
        PatentNumberParts parts;
        // The marker shows that a refused text leaves the caller's country as it was.
        parts.country = "kept";
        EXPECT_FALSE(ParsePatentNumber(input, parts)) << input;
        EXPECT_EQ(parts.country, "kept") << input;
    }
}

TEST(ParsePatentNumber, EmbeddedNulAndHighBytesAreOrdinaryCharacters)
{
    // The length is passed because a std::string made from the bare literal would stop at the NUL.
    // The number ends at that NUL, so end is 6 and the B1 behind it is not taken as the kind.
    const std::string input("US 123\0 B1", 10);
    PatentNumberParts parts;
    ASSERT_TRUE(ParsePatentNumber(input, parts));
    EXPECT_EQ(parts.number, "123");
    EXPECT_EQ(parts.kind, "");
    EXPECT_EQ(parts.end, 6);

    ASSERT_TRUE(ParsePatentNumber("EP 1234567 \xC1\xA0", parts));
    EXPECT_EQ(parts.kind, "");
    EXPECT_EQ(parts.text, "EP 1234567");
}

TEST(ParsePatentNumber, LongNumbersAreKeptWhole)
{
    const std::string digits(100000, '9');
    PatentNumberParts parts;
    ASSERT_TRUE(ParsePatentNumber("WO " + digits + " A1", parts));
    // The first two nines become 1999, and the other 99,998 digits stay in the number.
    EXPECT_EQ(parts.year, 1999);
    EXPECT_EQ(parts.number, digits.substr(2));
    EXPECT_EQ(parts.kind, "A1");

    // parts still holds the WO result, so a year of 0 also shows that a new parse clears the old
    // 1999.
    ASSERT_TRUE(ParsePatentNumber("US " + std::string(50000, '0'), parts));
    EXPECT_EQ(parts.year, 0);
    EXPECT_EQ(parts.number.size(), 50000u);
}

} // namespace
