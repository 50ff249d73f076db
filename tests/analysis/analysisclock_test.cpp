/*
 * Checks that the source of the analysis date can be replaced, nested and handed back, both by
 * scope and by hand.
 */
#include "analysis/analysisclock.h"

#include <gtest/gtest.h>

TEST(AnalysisClock, AFixedDayIsTodayUntilTheScopeEnds)
{
    const TDate fixed(5, 1, 2001);
    {
        ScopedAnalysisClock clock(fixed);
        EXPECT_EQ(AnalysisToday(), fixed);
        const DateTime date = AnalysisDate();
        EXPECT_EQ(date.GetDate(), fixed);
        EXPECT_FALSE(date.HasTime());
        {
            ScopedAnalysisClock inner(TDate(1, 2, 1999));
            EXPECT_EQ(AnalysisToday(), TDate(1, 2, 1999));
        }
        // The inner scope must restore the outer fixed day, not the system date.
        EXPECT_EQ(AnalysisToday(), fixed);
    }
    // Back to the system's date; compared around the call in case the day changes meanwhile.
    const TDate before = TDate::Today();
    const TDate today = AnalysisToday();
    // If midnight falls between the first two reads, only the second comparison holds.
    EXPECT_TRUE(today == before || today == TDate::Today());
}

TEST(AnalysisClock, SetReturnsThePreviousSource)
{
    AnalysisClockFn previous = SetAnalysisClock([] { return TDate(31, 12, 1998); });
    EXPECT_FALSE(previous); // the system date
    EXPECT_EQ(AnalysisToday(), TDate(31, 12, 1998));
    // Putting the empty source back restores the system date for later tests and returns the
    // lambda for checking.
    AnalysisClockFn mine = SetAnalysisClock(previous);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine(), TDate(31, 12, 1998));
}
