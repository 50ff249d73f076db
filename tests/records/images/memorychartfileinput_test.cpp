/*
 * Checks that a chart input held in memory opens its stream on the first request, then hands back
 * the same stream and places it as the seek argument says.
 */
#include "records/images/memorychartfileinput.h"

#include <gtest/gtest.h>

TEST(MemoryChartFileInput, OpensOnFirstUseAndSeeksByDirection)
{
    MemoryChartFileInput file("0123456789");
    ChartFileInput& input = file;
    EXPECT_FALSE(file.IsOpen());

    ipstream* is = input.GetInputStream(ChartFileInput::kSeekCurrent);
    ASSERT_NE(is, nullptr);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(is->tellg(), 0);

    is->seekg(4);
    // Asking for the current position must leave offset 4 alone, so the next byte is '4'.
    EXPECT_EQ(input.GetInputStream(ChartFileInput::kSeekCurrent), is);
    EXPECT_EQ(is->readU8(), '4');

    input.GetInputStream(ChartFileInput::kSeekEnd);
    EXPECT_EQ(is->tellg(), 10);
    EXPECT_EQ(is->remaining(), 0u);

    input.GetInputStream(ChartFileInput::kSeekBegin);
    EXPECT_EQ(is->tellg(), 0);
    EXPECT_EQ(is->readU8(), '0');
}
