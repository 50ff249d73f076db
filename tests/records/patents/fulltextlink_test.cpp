/*
 * Checks the web addresses built for a patent at two services. Most tests parse a text into
 * PatentNumberParts and give those parts, with a base address, to both builders; others fill the
 * parts by hand to reach values directly. The builders pad numbers and write years and kinds
 * differently, so each input has two expected results.
 */
#include "records/patents/fulltextlink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string kBase = "https://mp.example";
// The prefixes are built from kBase during dynamic initialization, which follows definition order
// within a source file, so kBase must stay above them.
const std::string kMicroPatentPrefix = kBase + "/cgi-bin/patlink.pl?patnum=";
const std::string kDelphionPrefix = kBase + "/details?pn=";

PatentNumberParts Parsed(const char* text)
{
    PatentNumberParts parts;
    // ASSERT_TRUE cannot be used here because it returns without a value. After a failed parse the
    // test therefore goes on with whatever the parts hold.
    EXPECT_TRUE(ParsePatentNumber(text, parts)) << text;
    return parts;
}

struct LinkCase {
    const char* input;
    const char* microPatent; // after the service path
    const char* delphion;
};

// Names the case by its input in test output.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class FullTextLinkForms : public testing::TestWithParam<LinkCase> {};

TEST_P(FullTextLinkForms, BuildsEachServicesAddress)
{
    const LinkCase& c = GetParam();
    const PatentNumberParts parts = Parsed(c.input);
    std::string url;
    ASSERT_TRUE(BuildMicroPatentLink(url, parts, kBase));
    EXPECT_EQ(url, kMicroPatentPrefix + c.microPatent) << c.input;
    ASSERT_TRUE(BuildDelphionLink(url, parts, kBase));
    EXPECT_EQ(url, kDelphionPrefix + c.delphion) << c.input;
}

// MicroPatent pads short US numbers to seven digits and Delphion to eight, so 123 becomes 0000123
// and 00000123. For WO numbers Delphion writes a zero, a two-digit year and five digits up to
// 2002's 51230 (00251230), but from 51231 the year and six digits (02051231). A US number with a
// year shortens 2001 to 21 and drops one zero of the serial. The kind may also be replaced in the
// Delphion form, as when EP "A" becomes A1 or US "B1" becomes two underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FullTextLinkForms,
    testing::Values(
        // input                 MicroPatent          Delphion
        LinkCase{"US 5123456 B1",      "US5123456B1",       "US05123456__"},
        LinkCase{"WO 9912345 A1",      "WO199912345A1",     "WO09912345A1"},
        LinkCase{"US 20010012345 A1",  "US20010012345A1",   "US21012345A1"},
        LinkCase{"EP 1234567 A",       "EP1234567A",        "EP01234567A1"},
        LinkCase{"EP 1234567",         "EP1234567",         "EP01234567A1"},
        LinkCase{"EP 1234567 B1",      "EP1234567B1",       "EP01234567B1"},
        LinkCase{"US D456789",         "USD456789",         "USD0456789__"},
        LinkCase{"US 5123456 A",       "US5123456A",        "US05123456__"},
        LinkCase{"US 5123456",         "US5123456",         "US05123456__"},
        LinkCase{"US 123 B1",          "US0000123B1",       "US00000123__"},
        LinkCase{"US 20010012345",     "US20010012345",     "US21012345A1"},
        LinkCase{"WO 200251230 A2",    "WO200251230A2",     "WO00251230A2"},
        LinkCase{"WO 200251231 A2",    "WO200251231A2",     "WO02051231A2"},
        LinkCase{"WO 2003123456 A1",   "WO2003123456A1",    "WO03123456A1"},
        LinkCase{"WO 0212345 B",       "WO200212345B",      "WO00212345A1"},
        LinkCase{"WO 9912345",         "WO199912345",       "WO09912345A1"},
        LinkCase{"wo 9912345 a1",      "WO199912345a1",     "WO09912345a1"},
        LinkCase{"US 5 A1",            "US0000005A1",       "US00000005A1"}));

TEST(FullTextLink, LeadingZerosGiveWayToTheEightDigitForm)
{
    // Delphion reduces the twelve digits to eight by dropping zeros in front, while MicroPatent
    // keeps all twelve because they already exceed its minimum of seven.
    PatentNumberParts parts = Parsed("US 000000012345 B1");
    std::string url;
    ASSERT_TRUE(BuildDelphionLink(url, parts, kBase));
    EXPECT_EQ(url, kDelphionPrefix + "US00012345__");
    ASSERT_TRUE(BuildMicroPatentLink(url, parts, kBase));
    EXPECT_EQ(url, kMicroPatentPrefix + "US000000012345B1");
}

TEST(FullTextLink, EuropeanYearIsWrittenInFourDigits)
{
    PatentNumberParts parts;
    parts.country = "EP";
    // The year is held apart from the number: 1999 is followed by 123 padded to four digits, and
    // A1 stands in for the missing kind.
    parts.year = 1999;
    parts.number = "123";
    std::string url;
    ASSERT_TRUE(BuildDelphionLink(url, parts, kBase));
    EXPECT_EQ(url, kDelphionPrefix + "EP19990123A1");
}

TEST(FullTextLink, OtherCountriesHaveNoAddress)
{
    for (const char* input : {"JP 2001123456 A", "DE 19912345 A1", "GB 2345678 A"}) {
        const PatentNumberParts parts = Parsed(input);
        // The old text proves that a refused build empties the output rather than leaving an
        // earlier address in it.
        std::string url = "old";
        EXPECT_FALSE(BuildMicroPatentLink(url, parts, kBase)) << input;
        EXPECT_TRUE(url.empty());
        url = "old";
        EXPECT_FALSE(BuildDelphionLink(url, parts, kBase)) << input;
        EXPECT_TRUE(url.empty());
    }
}

TEST(FullTextLink, PartsWithMarkupAreRefused)
{
    // Filling the fields by hand bypasses the parser, so the builders' own character check is what
    // refuses them. The number is then made valid again, leaving the kind as the sole reason for
    // the second refusal.
    PatentNumberParts parts;
    parts.country = "US";
    parts.number = "123\"><script>";
    std::string url;
    EXPECT_FALSE(BuildMicroPatentLink(url, parts, kBase));
    EXPECT_FALSE(BuildDelphionLink(url, parts, kBase));
    parts.number = "123";
    parts.kind = "B&x=1";
    EXPECT_FALSE(BuildMicroPatentLink(url, parts, kBase));
    EXPECT_FALSE(BuildDelphionLink(url, parts, kBase));
}

TEST(FullTextLink, LongNumbersBuildWithoutOverflow)
{
    const std::string digits(5000, '7');
    PatentNumberParts parts = Parsed(("WO 2002" + digits).c_str());
    // Both expected addresses rely on 2002 having been split off from the 5000 digits, so the test
    // stops here if it was not. Digits beyond the padding width are carried over whole.
    ASSERT_EQ(parts.year, 2002);
    std::string url;
    ASSERT_TRUE(BuildDelphionLink(url, parts, kBase));
    EXPECT_EQ(url, kDelphionPrefix + "WO02" + digits + "A1");
    ASSERT_TRUE(BuildMicroPatentLink(url, parts, kBase));
    EXPECT_EQ(url, kMicroPatentPrefix + "WO2002" + digits);
}

} // namespace
