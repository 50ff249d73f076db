#pragma once
// Calendar dates and moments in the forms the stored files use.
//
// TDate is a day number: the Julian day number of a date of the Gregorian calendar (1 January
// 2000 is 2451545), for the dates 1 January 1 to 31 December 9999. Day number 0 is not a
// date: it answers 0 for its year, month and day. Every number outside that range (a stored
// file can hold any 32-bit value) becomes 0, so two TDates that are not dates are equal and
// sort before every date.
//
// TTime is a moment: seconds since 1 January 1901 00:00:00 UTC. Its calendar parts are those
// of the local time zone (localtime_r), and a moment built from a local date and time goes
// through mktime, so a stored moment shows the wall-clock time of the machine reading it.

#include <cstdint>
#include <string>

class TDate {
public:
    using JulTy = std::uint32_t;

    // Not a date (day number 0).
    TDate() = default;
    // The date of day, month (1 to 12) and year (1 to 9999); not a date when any part is out
    // of range or the day lies past the end of its month.
    TDate(int day, int month, int year);
    // The dayOfYear-th day of year (1 being 1 January); not a date beyond the year's end.
    TDate(int dayOfYear, int year);

    // The date of a day number; not a date outside the range above.
    static TDate FromJulian(JulTy julian);
    // Today's date in the local time zone.
    static TDate Today();

    JulTy Julian() const { return julian_; }
    bool IsValid() const { return julian_ != 0; }

    // The calendar parts; 0 when this is not a date.
    int Year() const;
    int Month() const;
    int DayOfMonth() const;
    int DayOfYear() const;
    // 1 for Monday to 7 for Sunday; 0 when this is not a date.
    int WeekDay() const;

    // The long form "January 5, 2001"; empty when this is not a date.
    std::string AsString() const;

    static bool IsLeapYear(int year);
    // Days in month of year; 0 for a month outside 1 to 12.
    static int DaysInMonth(int month, int year);
    // "January" to "December"; empty for a month outside 1 to 12.
    static const char* NameOfMonth(int month);

    friend bool operator==(const TDate&, const TDate&) = default;
    friend auto operator<=>(const TDate&, const TDate&) = default;

private:
    struct Parts {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    Parts Split() const;

    JulTy julian_ = 0;
};

// The calendar date and time of day of a moment, in the local time zone.
struct LocalDateTime {
    TDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class TTime {
public:
    // Seconds between 1 January 1901 and 1 January 1970, both at 00:00:00 UTC.
    static constexpr std::int64_t kUnixEpochOffset = 2177452800;

    // The moment 1 January 1901 00:00:00 UTC.
    TTime() = default;
    explicit TTime(std::int64_t secondsSince1901) : seconds_(secondsSince1901) {}
    // The moment of a local date and time; hour, minute and second are normalised by mktime
    // (a time inside a daylight-saving gap moves past it). A date that is not one gives the
    // moment 1 January 1901 00:00:00 UTC.
    TTime(const TDate& date, int hour, int minute, int second);

    static TTime Now();
    static TTime FromUnix(std::int64_t unixSeconds) { return TTime(unixSeconds + kUnixEpochOffset); }

    std::int64_t Seconds() const { return seconds_; }
    std::int64_t UnixSeconds() const { return seconds_ - kUnixEpochOffset; }

    // The moment's local calendar date and time of day.
    LocalDateTime Local() const;
    TDate Date() const { return Local().date; }
    int Hour() const { return Local().hour; }
    int Minute() const { return Local().minute; }
    int Second() const { return Local().second; }

    friend bool operator==(const TTime&, const TTime&) = default;
    friend auto operator<=>(const TTime&, const TTime&) = default;

private:
    std::int64_t seconds_ = 0;
};
