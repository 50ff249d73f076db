#include "records/dates/datetime.h"

#include <cstdio>
#include <tuple>

DateTime::DateTime()
{
    // One clock reading supplies both parts, so date and time cannot fall on either side of
    // midnight.
    const LocalDateTime now = TTime::Now().Local();
    date_ = now.date;
    hasTime_ = true;
    hour_ = now.hour;
    minute_ = now.minute;
    second_ = now.second;
}

bool DateTime::SetDate(int day, int month, int year)
{
    ClearTime();
    // Day 60 with year 2001 is taken as the day of the year, 1 March.
    date_ = day >= 32 ? TDate(day, year) : TDate(day, month, year);
    return date_.IsValid();
}

bool DateTime::SetDateFrom(const TDate* date)
{
    if (!date) {
        SetNoDate();
        return false;
    }
    // The three numbers are read before date_ is overwritten, so a pointer to this object's own
    // date works too.
    return SetCalendarDate(date->DayOfMonth(), date->Month(), date->Year());
}

// Takes the day as a day of the month even from 32 up, so a parsed 45 is not read as a day of the
// year.
bool DateTime::SetCalendarDate(int day, int month, int year)
{
    ClearTime();
    date_ = TDate(day, month, year);
    return date_.IsValid();
}

void DateTime::SetNoDate()
{
    ClearTime();
    date_ = TDate();
}

bool DateTime::SetTime(int hour, int minute, int second)
{
    // Checked before any member changes, so a refused time leaves the former one in place.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    hasTime_ = true;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    return true;
}

void DateTime::ClearTime()
{
    hasTime_ = false;
    hour_ = 0;
    minute_ = 0;
    second_ = 0;
}

void DateTime::FormatIsoDate(std::string& out) const
{
    const int year = date_.Year(), month = date_.Month(), day = date_.DayOfMonth();
    // Written digit by digit: every record's dates pass through here, and printf's format
    // parsing costs more than the rest of a date step. Anything beyond four digits (no
    // calendar date) takes printf.
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
        out = buf;
        return;
    }
    const char iso[10] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                          static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10),
                          '-', static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                          '-', static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
    // The array has no terminating NUL, so its length must be passed.
    out.assign(iso, sizeof iso);
}

void DateTime::FormatYear(std::string& out) const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", date_.Year());
    out = buf;
}

void DateTime::FormatDateTime(std::string& out) const
{
    out = date_.AsString();
    if (!hasTime_)
        return;
    // Hour 14 prints as 2 pm, and 12 stays 12 pm.
    const int hour12 = hour_ > 12 ? hour_ - 12 : hour_;
    char buf[32];
    std::snprintf(buf, sizeof buf, " %d:%02d:%02d %s", hour12, minute_, second_,
                  hour_ < 12 ? "am" : "pm");
    out += buf;
}

void DateTime::ToDosDateTime(unsigned* date, unsigned* time) const
{
    if (date) {
        // 5 January 2001 gives 21 * 512 + 1 * 32 + 5 = 10789, hex 2a25.
        const int word = (date_.Year() - 1980) * 512 + date_.Month() * 32 + date_.DayOfMonth();
        *date = static_cast<unsigned>(word) & 0xFFFFu;
    }
    // Halving the seconds loses the odd one: 14:05:09 packs as 28672 + 160 + 4 = 28836, hex 70a4.
    if (time)
        *time = static_cast<unsigned>(hour_ * 2048 + minute_ * 32 + second_ / 2) & 0xFFFFu;
}

void DateTime::FormatDosStamp(std::string& out) const
{
    unsigned date = 0;
    unsigned time = 0;
    ToDosDateTime(&date, &time);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04x%04x", date, time);
    out = buf;
}

bool DateTime::operator>(const DateTime& other) const
{
    if (date_ != other.date_)
        return date_ > other.date_;
    if (!hasTime_ || !other.hasTime_)
        return false;
    return std::tie(hour_, minute_, second_) > std::tie(other.hour_, other.minute_, other.second_);
}

bool DateTime::operator>=(const DateTime& other) const
{
    // On the same date with a time missing, a >= b and b >= a both hold.
    return !(other > *this);
}
