/*
 * Checks with worked numbers the two calculations behind fitting a chart to a number of pages: the
 * scale at which the columns fit, and the split of column widths into bands.
 */
#include "export/print/fittowidth.h"

#include <gtest/gtest.h>

namespace {

TEST(FitToWidthScale, FollowsTheDistributionOfColumnsOverThePages)
{
    struct Case {
        const char* what;
        FitToWidthInput input;
        double scale;
    };
    const std::vector<int> twelve(12, 192); // three widths of 768
    // In the last case 300 + 4 leaves 464 units on each page, room for two columns of 200 and then
    // the third, so nothing is scaled.
    const Case cases[] = {
        {"fits unscaled", {{100, 100, 100}, 768, 0, 2, false}, 1.0},
        {"one page wide", {{400, 400}, 768, 0, 1, false}, (800.0 + 4) / 768},
        {"one column", {{1000}, 768, 20, 3, false}, (1000.0 + 20 + 4) / 768},
        {"fits in two bands unscaled", {{400, 300, 400}, 768, 0, 2, false}, 1.0},
        {"three widths on two pages", {twelve, 768, 0, 2, false}, (4.0 + 1152) / 768},
        {"repeated first column is left out", {{300, 200, 200, 200}, 768, 0, 2, true}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FitToWidthScale(c.input), c.scale, 1e-9) << c.what;
}

TEST(FitToWidthScale, ARepeatedFirstColumnIsOnEveryBand)
{
    // 100 + 4 on every page, then 1600 to share over two pages of 664 each: 801 per band.
    const FitToWidthInput input {{100, 400, 400, 400, 400}, 768, 0, 2, true};
    // Two columns of 400 stay within 801, so a page holds 104 + 800 = 904 units against 768.
    EXPECT_NEAR(FitToWidthScale(input), (104.0 + 800) / 768, 1e-9);
}

TEST(DistributeIntoBands, TheLastAllowedBandTakesTheRest)
{
    EXPECT_EQ(DistributeIntoBands({50, 50, 50, 50}, 100, 2), (std::vector<int> {100, 100}));
    // A second 50 would pass 60, so the first band closes at 50. The second is the last one
    // allowed and takes 150 in spite of the limit.
    EXPECT_EQ(DistributeIntoBands({50, 50, 50, 50}, 60, 2), (std::vector<int> {50, 150}));
    // A column wider than the limit still opens a band of its own.
    EXPECT_EQ(DistributeIntoBands({500, 20}, 100, 3), (std::vector<int> {500, 20}));
    EXPECT_TRUE(DistributeIntoBands({}, 100, 2).empty());
}

} // namespace
