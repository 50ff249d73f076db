/*
 * Checks the conversion of text from UTF-8 and code page 850 into the single-byte text a chart
 * holds, together with the count of characters that became question marks. The same count is then
 * followed cell by cell through a grid, and line ends are reduced to a single LF.
 */
#include "view/clipboard/outsidetext.h"

#include <gtest/gtest.h>

namespace {

TEST(OutsideText, Utf8CountsWhatTheChartCannotKeep)
{
    struct Case {
        const char* utf8;
        const char* chart;
        std::size_t replaced;
    };
    // Counts go by characters, not bytes: the two kanji take six UTF-8 bytes but give two
    // replacements, while a real question mark gives none.
    const Case cases[] = {
        {"M\u00FCller \u20AC", "M\xFCller \x80", 0},
        {"Tanaka, \u7530\u4E2D", "Tanaka, ??", 2},
        {"\u03A3-\u0394 converter", "?-? converter", 2},
        {"why?", "why?", 0},
        {"bad \xC3 byte", "bad ? byte", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Starts at 42 so that a count left unset, or added to, fails.
        std::size_t replaced = 42;
        EXPECT_EQ(ChartTextFromUtf8(c.utf8, replaced), c.chart);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(OutsideText, Cp850OfLibreOfficesDif)
{
    // "Müller" and "Hélène" as LibreOffice writes them into its DIF, and the box drawing
    // characters of the code page, which Windows-1252 lacks.
    std::size_t replaced = 0;
    EXPECT_EQ(ChartTextFromCp850("M\x81ller, H\x82l\x8Ane", replaced), "M\xFCller, H\xE9l\xE8ne");
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(ChartTextFromCp850("\xC9\xCD\xBB \xE1", replaced), "??? \xDF");
    EXPECT_EQ(replaced, 3u);
}

TEST(OutsideText, ValuesKeepTheirCountsCellByCell)
{
    const OutsideValues values = ValuesFromUtf8({{"a", "\u4E2D\u6587"}, {"\u03B1"}});
    EXPECT_EQ(values.values, (TextGrid{{"a", "??"}, {"?"}}));
    EXPECT_EQ(values.Replaced(0, 0), 0u);
    EXPECT_EQ(values.Replaced(0, 1), 2u);
    EXPECT_EQ(values.Replaced(1, 0), 1u);
    EXPECT_EQ(values.Replaced(1, 1), 0u) << "a value the row does not have";
    EXPECT_EQ(values.Replaced(7, 0), 0u);
    const OutsideValues own = ValuesAsTheyAre({{"caf\xE9"}});
    EXPECT_EQ(own.values, (TextGrid{{"caf\xE9"}}));
    EXPECT_EQ(own.Replaced(0, 0), 0u);
}

TEST(OutsideText, LineEndsAsCellsKeepThem)
{
    EXPECT_EQ(CellLineEnds("a\r\nb\rc\nd\r"), "a\nb\nc\nd\n");
    // The first CR stands alone and the second pairs with the LF.
    EXPECT_EQ(CellLineEnds("\r\r\n"), "\n\n");
}

} // namespace
