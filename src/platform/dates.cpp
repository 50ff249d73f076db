/*
 * Converts between calendar parts and day numbers, and between moments and local wall-clock time.
 * The constructors of TDate check their parts first and leave the day number 0 when one is out of
 * range, so JulianOf works only on real dates. The getters go the other way through Split, working
 * the parts out anew at each call. TTime leaves the zone's rules to the C library, with mktime
 * going in and localtime_r coming out.
 */
#include "platform/dates.h"

#include <ctime>

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Day numbers of 1 January 1 and 31 December 9999, the range of dates a TDate answers for.
constexpr std::int64_t kFirstJulian = 1721426;
constexpr std::int64_t kLastJulian = 5373484;

const char* const kMonthNames[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};

// Julian day number of a Gregorian date whose parts are already known to be in range.
std::int64_t JulianOf(int day, int month, int year)
{
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 2000, a is 1, y is 6799 and m is 10, and the
    // sum comes to 2451545.
    const std::int64_t a = (14 - month) / 12;
    const std::int64_t y = year + 4800 - a;
    const std::int64_t m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

bool LocalCalendar(std::int64_t unixSeconds, std::tm& out)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    // localtime_r fills the caller's tm, not a shared static one, so threads do not overwrite each
    // other's result.
    return localtime_r(&t, &out) != nullptr;
}

} // namespace

TDate::TDate(int day, int month, int year)
{
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1
        || day > DaysInMonth(month, year))
        return;
    julian_ = static_cast<JulTy>(JulianOf(day, month, year));
}

TDate::TDate(int dayOfYear, int year)
{
    if (year < kMinYear || year > kMaxYear || dayOfYear < 1
        || dayOfYear > (IsLeapYear(year) ? 366 : 365))
        return;
    // Day 60 of 2001 is 59 days after 1 January, which is 1 March.
    julian_ = static_cast<JulTy>(JulianOf(1, 1, year) + dayOfYear - 1);
}

TDate TDate::FromJulian(JulTy julian)
{
    TDate d;
    if (julian >= kFirstJulian && julian <= kLastJulian)
        d.julian_ = julian;
    return d;
}

TDate TDate::Today()
{
    return TTime::Now().Date();
}

TDate::Parts TDate::Split() const
{
    if (!IsValid())
        return {};
    // Undoes JulianOf: b counts centuries, d the years within one, e the days since 1 March and m
    // the months since March. Day number 2451545 gives b 67, d 99, e 306 and m 10, hence 1 January
    // 2000.
    const std::int64_t a = static_cast<std::int64_t>(julian_) + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    Parts p;
    p.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    p.month = static_cast<int>(m + 3 - 12 * (m / 10));
    p.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    return p;
}

int TDate::Year() const
{
    return Split().year;
}

int TDate::Month() const
{
    return Split().month;
}

int TDate::DayOfMonth() const
{
    return Split().day;
}

int TDate::DayOfYear() const
{
    if (!IsValid())
        return 0;
    return static_cast<int>(julian_ - JulianOf(1, 1, Year()) + 1);
}

// Day number 2451545 leaves 5 when divided by 7, so 1 January 2000 answers 6, a Saturday.
int TDate::WeekDay() const
{
    if (!IsValid())
        return 0;
    // Julian day 0 was a Monday.
    return static_cast<int>(julian_ % 7) + 1;
}

std::string TDate::AsString() const
{
    const Parts p = Split();
    if (p.month == 0)
        return {};
    return std::string(NameOfMonth(p.month)) + " " + std::to_string(p.day) + ", "
        + std::to_string(p.year);
}

bool TDate::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int TDate::DaysInMonth(int month, int year)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

const char* TDate::NameOfMonth(int month)
{
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

TTime::TTime(const TDate& date, int hour, int minute, int second)
{
    if (!date.IsValid())
        return;
    std::tm tm{};
    tm.tm_year = date.Year() - 1900;
    tm.tm_mon = date.Month() - 1;
    tm.tm_mday = date.DayOfMonth();
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1; // let the zone's rules say whether daylight-saving time applies
    seconds_ = static_cast<std::int64_t>(std::mktime(&tm)) + kUnixEpochOffset;
}

TTime TTime::Now()
{
    return FromUnix(static_cast<std::int64_t>(std::time(nullptr)));
}

LocalDateTime TTime::Local() const
{
    std::tm tm{};
    if (!LocalCalendar(UnixSeconds(), tm))
        return {};
    LocalDateTime out;
    // A local year outside 1 to 9999 makes this not a date, while the time of day is still filled
    // in.
    out.date = TDate(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    return out;
}
