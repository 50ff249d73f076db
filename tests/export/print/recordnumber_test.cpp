#include "export/print/recordnumber.h"

#include "export/rtf/rtfexport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ParseRecordNumber, WordsDigitsAndEverythingElse)
{
    const struct {
        const char* text;
        int last;
        int expected;
    } cases[] = {
        {"first", 32000, 1},
        {"FIRST", 32000, 1},
        {"Last", 32000, 32000},
        {"last", 7, 7},
        {"12", 32000, 12},
        {"0012", 32000, 12},
        {"40000", 32000, 32000}, // capped at last
        {"99999999999999999999", 32000, 32000},
        {"", 32000, 0},
        {"12a", 32000, -1}, // a letter after digits
        {"a12", 32000, -1},
        {"-3", 32000, -1},
        {" 3", 32000, -1},
        {"3.5", 32000, -1},
        {"firs", 32000, -1},
        {"lastly", 32000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRecordNumber(c.text, c.last), c.expected) << '"' << c.text << '"';
}

// The RTF export dialog reads its range the same way, except that an empty field names no
// row there.
TEST(ParseRecordNumber, TheRtfExportRangeSharesIt)
{
    EXPECT_EQ(ParseRangeValue("first", 9), std::optional<int>(1));
    EXPECT_EQ(ParseRangeValue("last", 9), std::optional<int>(9));
    EXPECT_EQ(ParseRangeValue("15", 9), std::optional<int>(9));
    EXPECT_EQ(ParseRangeValue("4x", 9), std::nullopt);
    EXPECT_EQ(ParseRangeValue("", 9), std::nullopt);
}

} // namespace
