/*
 * Checks calendar dates and moments in time against known values. A TDate is tested as a day
 * number: day, month and year go in, the Julian day number comes out and leads back to the same
 * day, and anything outside 1 January 1 to 31 December 9999 ends up as the empty date with number
 * 0. A TTime is tested as seconds since the start of 1901, split into local parts on request.
 * Building a TTime from a date depends on the time zone, so tests that expect exact seconds from a
 * real date hold a ScopedTimeZone first.
 */
#include "platform/dates.h"
#include "platform/scopedtimezone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct JulianCase {
    int day, month, year;
    TDate::JulTy julian;
};

// The numbers follow the Gregorian rules back to year 1, also before 1582. The first and last days
// of the calendar, 1721426 and 5373484, are the limits that the out-of-range test steps just past.
const JulianCase kJulianCases[] = {
    {1, 1, 2000, 2451545},  {31, 12, 1999, 2451544}, {29, 2, 2000, 2451604},
    {1, 1, 1901, 2415386},  {1, 1, 1970, 2440588},   {15, 10, 1582, 2299161},
    {1, 1, 1, 1721426},     {31, 12, 9999, 5373484}, {1, 3, 2100, 2488129},
};

} // namespace

TEST(TDate, KnownJulianDayNumbers)
{
    for (const JulianCase& c : kJulianCases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-"
                     + std::to_string(c.day));
        const TDate d(c.day, c.month, c.year);
        EXPECT_TRUE(d.IsValid());
        EXPECT_EQ(d.Julian(), c.julian);
        const TDate back = TDate::FromJulian(c.julian);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.DayOfMonth(), c.day);
    }
}

TEST(TDate, EveryDayFollowsThePreviousOne)
{
    TDate prev(1, 1, 1);
    // Covers 5373484 - 1721426 = 3652058 steps. The assertions in the body are fatal, so one wrong
    // day ends the test instead of flooding the output.
    for (TDate::JulTy j = prev.Julian() + 1; j <= TDate(31, 12, 9999).Julian(); ++j) {
        const TDate d = TDate::FromJulian(j);
        const bool nextDay = d.Year() == prev.Year() && d.Month() == prev.Month()
            && d.DayOfMonth() == prev.DayOfMonth() + 1;
        // The previous day must be the last one that DaysInMonth allows. A jump from 28 February
        // 2000 to 1 March would fail here, because that month has 29 days.
        const bool nextMonth = d.Year() == prev.Year() && d.Month() == prev.Month() + 1
            && d.DayOfMonth() == 1
            && prev.DayOfMonth() == TDate::DaysInMonth(prev.Month(), prev.Year());
        const bool nextYear = d.Year() == prev.Year() + 1 && d.Month() == 1 && d.DayOfMonth() == 1
            && prev.Month() == 12 && prev.DayOfMonth() == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << "day number " << j;
        // Feeds the parts back through the constructor, so both directions of the conversion are
        // compared for the whole calendar.
        ASSERT_EQ(TDate(d.DayOfMonth(), d.Month(), d.Year()), d) << "day number " << j;
        prev = d;
    }
}

TEST(TDate, NonexistentDatesAreNotDates)
{
    const int cases[][3] = {
        {31, 4, 2001}, {29, 2, 1900}, {29, 2, 2001}, {30, 2, 2000}, {32, 1, 2000},
        {0, 1, 2000},  {1, 0, 2000},  {1, 13, 2000}, {-1, 1, 2000}, {1, 1, 0},
        {1, 1, 10000},
    };
    for (const auto& c : cases) {
        // The constructor neither throws nor rolls over: 31 April does not become 1 May. All parts
        // then read as zero, which callers can tell from a real date.
        const TDate d(c[0], c[1], c[2]);
        EXPECT_FALSE(d.IsValid()) << c[0] << "." << c[1] << "." << c[2];
        EXPECT_EQ(d.Julian(), 0u);
        EXPECT_EQ(d.Year(), 0);
        EXPECT_EQ(d.Month(), 0);
        EXPECT_EQ(d.DayOfMonth(), 0);
        EXPECT_EQ(d.WeekDay(), 0);
        EXPECT_EQ(d.AsString(), "");
    }
}

TEST(TDate, DayNumbersOutsideTheCalendarAreNotDates)
{
    // 1721425 is the day before 1 January 1 and 5373485 the day after 31 December 9999. Neither
    // may survive as a number without a date.
    for (TDate::JulTy j : {0u, 1u, 1721425u, 5373485u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(TDate::FromJulian(j).IsValid()) << j;
        EXPECT_EQ(TDate::FromJulian(j), TDate()) << j;
    }
    // The empty date has number 0, so it sorts before the first real date.
    EXPECT_LT(TDate(), TDate(1, 1, 1));
}

TEST(TDate, LeapYears)
{
    // 1900 and 2100 divide by 100 but not by 400 and are common years; 2000 and 2400 divide by 400
    // and are leap years.
    const struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2001, false}, {2004, true},
                 {2100, false}, {2400, true}, {1996, true},  {1999, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TDate::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(TDate::DaysInMonth(2, c.year), c.leap ? 29 : 28) << c.year;
        EXPECT_EQ(TDate(29, 2, c.year).IsValid(), c.leap) << c.year;
        // The constructor with two arguments takes the day of the year and the year, so day 366
        // exists in leap years alone.
        EXPECT_EQ(TDate(366, c.year).IsValid(), c.leap) << c.year;
    }
}

TEST(TDate, DaysInMonth)
{
    const int expected[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TDate::DaysInMonth(m, 2001), expected[m - 1]) << m;
    EXPECT_EQ(TDate::DaysInMonth(0, 2001), 0);
    EXPECT_EQ(TDate::DaysInMonth(13, 2001), 0);
}

TEST(TDate, DayOfYear)
{
    // January and February 2000 have 31 + 29 = 60 days, so day 60 is 29 February. In 2001 they
    // have 59, which makes it 1 March.
    EXPECT_EQ(TDate(60, 2000), TDate(29, 2, 2000));
    EXPECT_EQ(TDate(60, 2001), TDate(1, 3, 2001));
    EXPECT_EQ(TDate(365, 2001), TDate(31, 12, 2001));
    EXPECT_FALSE(TDate(366, 2001).IsValid());
    EXPECT_FALSE(TDate(0, 2001).IsValid());
    EXPECT_EQ(TDate(31, 12, 2000).DayOfYear(), 366);
    EXPECT_EQ(TDate(1, 3, 2001).DayOfYear(), 60);
}

TEST(TDate, WeekDayCountsFromMonday)
{
    EXPECT_EQ(TDate(1, 1, 2024).WeekDay(), 1);  // a Monday
    EXPECT_EQ(TDate(1, 1, 2000).WeekDay(), 6);  // a Saturday
    EXPECT_EQ(TDate(31, 12, 2000).WeekDay(), 7); // a Sunday
}

TEST(TDate, LongForm)
{
    EXPECT_EQ(TDate(5, 1, 2001).AsString(), "January 5, 2001");
    EXPECT_EQ(TDate(31, 12, 1999).AsString(), "December 31, 1999");
    // Comparing with a std::string compares the letters, which a comparison of two char pointers
    // would not do.
    EXPECT_EQ(TDate::NameOfMonth(9), std::string("September"));
    EXPECT_EQ(TDate::NameOfMonth(13), std::string(""));
}

TEST(TDate, ComparesByDayNumber)
{
    EXPECT_LT(TDate(31, 12, 1999), TDate(1, 1, 2000));
    EXPECT_EQ(TDate(1, 1, 2000), TDate::FromJulian(2451545));
    EXPECT_GT(TDate(2, 1, 2000), TDate(1, 1, 2000));
}

TEST(TDate, TodayIsTheLocalDate)
{
    // The clock is read on both sides of the call, because midnight may pass in between. Today may
    // then be either date.
    const std::time_t before = std::time(nullptr);
    const TDate today = TDate::Today();
    const std::time_t after = std::time(nullptr);
    std::tm a{};
    std::tm b{};
    localtime_r(&before, &a);
    localtime_r(&after, &b);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    const TDate first(a.tm_mday, a.tm_mon + 1, a.tm_year + 1900);
    const TDate last(b.tm_mday, b.tm_mon + 1, b.tm_year + 1900);
    EXPECT_GE(today, first);
    EXPECT_LE(today, last);
}

TEST(TTime, CountsSecondsSince1901)
{
    const ScopedTimeZone utc("UTC");
    EXPECT_EQ(TTime(TDate(1, 1, 1901), 0, 0, 0).Seconds(), 0);
    EXPECT_EQ(TTime(TDate(1, 1, 1970), 0, 0, 0).Seconds(), TTime::kUnixEpochOffset);
    // One whole day of 86400 seconds plus 1:02:03, which is 3600 + 120 + 3 = 3723.
    EXPECT_EQ(TTime(TDate(2, 1, 1901), 1, 2, 3).Seconds(), 86400 + 3723);
    // From 1901 to 1970 there are 69 * 365 + 17 leap days = 25202 days of 86400 seconds. The
    // result is above 2147483647, so the count does not fit a signed 32-bit integer.
    EXPECT_EQ(TTime::FromUnix(0).Seconds(), 2177452800);
}

TEST(TTime, LocalPartsFollowTheTimeZone)
{
    // Made before either zone is set: the zone counts when Local is called, not when the moment is
    // created.
    const TTime moment = TTime::FromUnix(0);
    {
        const ScopedTimeZone utc("UTC");
        const LocalDateTime l = moment.Local();
        EXPECT_EQ(l.date, TDate(1, 1, 1970));
        EXPECT_EQ(l.hour, 0);
    }
    {
        // Five hours west of UTC, no daylight-saving rules.
        const ScopedTimeZone zone("EST5");
        const LocalDateTime l = moment.Local();
        EXPECT_EQ(l.date, TDate(31, 12, 1969));
        EXPECT_EQ(l.hour, 19);
        // Midnight five hours west of UTC is 05:00 UTC, so the same date now gives 18000 Unix
        // seconds instead of 0.
        EXPECT_EQ(TTime(TDate(1, 1, 1970), 0, 0, 0).UnixSeconds(), 5 * 3600);
    }
}

TEST(TTime, LocalDateAndTimeRoundTrip)
{
    // One hour east of UTC, with summer time from the last Sunday of March to the last Sunday of
    // October. The January and July cases therefore use different offsets, and both must cancel
    // out on the way back.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        int day, month, year, hour, minute, second;
    } cases[] = {{15, 1, 2001, 13, 14, 15}, {15, 7, 2001, 23, 59, 59}, {29, 2, 2000, 0, 0, 0},
                 {1, 1, 1901, 12, 0, 0}};
    for (const auto& c : cases) {
        const TTime t(TDate(c.day, c.month, c.year), c.hour, c.minute, c.second);
        const LocalDateTime l = t.Local();
        EXPECT_EQ(l.date, TDate(c.day, c.month, c.year)) << c.year;
        EXPECT_EQ(l.hour, c.hour);
        EXPECT_EQ(l.minute, c.minute);
        EXPECT_EQ(l.second, c.second);
    }
}

TEST(TTime, NowIsTheSystemClock)
{
    const std::int64_t before = std::time(nullptr);
    const TTime now = TTime::Now();
    const std::int64_t after = std::time(nullptr);
    EXPECT_GE(now.UnixSeconds(), before);
    EXPECT_LE(now.UnixSeconds(), after);
}

TEST(TTime, NoDateGivesTheStartOfTheCount)
{
    // Without a date the ten hours are dropped too; the result is 0, not 36000.
    EXPECT_EQ(TTime(TDate(), 10, 0, 0).Seconds(), 0);
}
