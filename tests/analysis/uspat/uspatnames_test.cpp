// STN's inventor and assignee entries of the US full-text files: the field's lines in (as the
// reader gives them, the indent beyond the text column kept), one entry per name out.

#include "analysis/uspat/uspatnames.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

struct Case {
    const char* what;
    std::string text;
    Entries entries;
};

// Lines as STN wraps them beside its tag column (74 characters of text).
const Case kCases[] = {
    {"one entry per line", "Roe, Jane, Columbus, OH, UNITED STATES\nLee, Anna, Ann Arbor, MI, UNITED STATES",
     {"Roe, Jane, Columbus, OH, UNITED STATES", "Lee, Anna, Ann Arbor, MI, UNITED STATES"}},
    {"wrapped after a comma, at the same indent",
     "Okonkwo-Fairweather, Christopher Alexander, Rancho Santa Margarita, CA,\nUNITED STATES\n"
     "Lee, Anna, Ann Arbor, MI, UNITED STATES",
     {"Okonkwo-Fairweather, Christopher Alexander, Rancho Santa Margarita, CA, UNITED STATES",
      "Lee, Anna, Ann Arbor, MI, UNITED STATES"}},
    {"wrapped inside the country",
     "Vanderbilt-Hollingsworth, Margaret Elizabeth, Bloomfield Hills, MI, UNITED\nSTATES\n"
     "Lee, Anna, Ann Arbor, MI, UNITED STATES",
     {"Vanderbilt-Hollingsworth, Margaret Elizabeth, Bloomfield Hills, MI, UNITED STATES",
      "Lee, Anna, Ann Arbor, MI, UNITED STATES"}},
    {"wrapped inside a city",
     "The Regents of the University of Michigan Technology Transfer Office, Ann\n"
     "Arbor, MI, UNITED STATES (U.S. corporation)\n"
     "Acme Corp., Detroit, MI, UNITED STATES (U.S. corporation)",
     {"The Regents of the University of Michigan Technology Transfer Office, Ann Arbor, MI, "
      "UNITED STATES (U.S. corporation)",
      "Acme Corp., Detroit, MI, UNITED STATES (U.S. corporation)"}},
    {"wrapped inside the corporation note (label form, 54 characters)",
     "Sunshine Garden Implements Manufacturing Company,\n"
     "Incorporated, Tampa, FL, UNITED STATES (U.S.\ncorporation)\n"
     "Hinge Works Inc., Columbus, OH, UNITED STATES (U.S.\ncorporation)",
     {"Sunshine Garden Implements Manufacturing Company, Incorporated, Tampa, FL, UNITED "
      "STATES (U.S. corporation)",
      "Hinge Works Inc., Columbus, OH, UNITED STATES (U.S. corporation)"}},
    {"wrapped onto a line indented deeper",
     "Vanderbilt-Hollingsworth, Margaret Elizabeth, Grosse Pointe Farms, MI,\n  UNITED STATES\n"
     "Lee, Anna", {"Vanderbilt-Hollingsworth, Margaret Elizabeth, Grosse Pointe Farms, MI, UNITED "
                   "STATES", "Lee, Anna"}},
    // Short lines were never wrapped: names without an address stay apart, and so does an
    // entry in capitals after a short one.
    {"names without addresses", "Roe, Jane\nLee, Anna\nDoe, John", {"Roe, Jane", "Lee, Anna", "Doe, John"}},
    {"an entry in capitals", "Roe, Jane, Columbus, OH, UNITED STATES\nACME CORP",
     {"Roe, Jane, Columbus, OH, UNITED STATES", "ACME CORP"}},
    // A long entry that ends as an entry ends is not joined with the next one, though the
    // next one's first word would not have fitted.
    {"a long complete entry",
     "Vanderbilt-Hollingsworth, Margaret Elizabeth, Bloomfield, MI, UNITED STATES\n"
     "Okonkwo-Fairweather, Christopher, Tampa, FL, UNITED STATES",
     {"Vanderbilt-Hollingsworth, Margaret Elizabeth, Bloomfield, MI, UNITED STATES",
      "Okonkwo-Fairweather, Christopher, Tampa, FL, UNITED STATES"}},
    {"CR LF line ends, empty lines and trailing blanks",
     "Roe, Jane, Columbus, OH,\r\n\r\nUNITED STATES  \r\nLee, Anna", {"Roe, Jane, Columbus, OH, UNITED STATES", "Lee, Anna"}},
    {"blank lines only", "  \n\t\n", {}},
};

} // namespace

TEST(UsStnNames, OneEntryPerNameWhereverTheHostWrapped)
{
    for (const Case& c : kCases)
        EXPECT_EQ(UsStnNameEntries(c.text), c.entries) << c.what;
}

TEST(UsStnNames, TheStepKeepsTheEntriesOnePerLine)
{
    const USPatStepResult result = RunUSPatFieldStep(
        "USSTN:IN", "IN", "Okonkwo-Fairweather, Christopher Alexander, Saint\nPetersburg, FL, "
                          "UNITED STATES\nDiaz, Maria, Tampa, FL, UNITED STATES");
    EXPECT_FALSE(result.consumed);
    EXPECT_EQ(result.text, "Okonkwo-Fairweather, Christopher Alexander, Saint Petersburg, FL, "
                           "UNITED STATES\nDiaz, Maria, Tampa, FL, UNITED STATES");
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(RunUSPatFieldStep("USSTN:IN", "IN", "").consumed);
}
