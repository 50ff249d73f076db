#pragma once
// DateTime: the one date value of the records, charts and exports. A calendar date (a day
// number, 0 when it is not a date) with an optional time of day, read from the date notations
// of host output, written as ISO text and a few other forms, and stored in chart files and
// record documents as a persistent object named "DateTime".
//
// Stored form, class version 2: the day number (unsigned 32-bit), then "T" and hour, minute
// and second as one byte each, or "N" and three zero bytes when there is no time. Version 1
// (read only) held the day number and a moment in seconds since 1 January 1901, whose local
// time of day became the time.
//
// A DateTime without time always holds hour, minute and second 0, so values that were never
// set cannot leak into comparisons, DOS stamps or the stored form.

#include "platform/dates.h"
#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DateTime : public Streamable {
public:
    static constexpr const char* kStreamableName = "DateTime";

    // What the stream registry needs to make DateTime objects while reading.
    struct Streamer {
        static constexpr std::uint16_t ClassVersion = 2;
        // A new object without date or time, for the reader to fill.
        static std::unique_ptr<Streamable> Build();
    };

    // Today's date and the current local time, with time.
    DateTime();
    // No date and no time, made without reading the clock: for a value that a parser or a
    // setter fills before it is used (the clock's local time is the costly part of DateTime()).
    static DateTime Undated() { return DateTime(NoDate{}); }
    DateTime(const DateTime&) = default;
    DateTime& operator=(const DateTime&) = default;

    // --- Setting the date (each clears the time) ---

    // The date of day, month and four-digit year; a day of 32 or more is the day of the year
    // and month is then ignored. False, leaving no date, when that date does not exist.
    bool SetDate(int day, int month, int year);
    // The date of the given date; false, leaving no date, for a null pointer or no date.
    bool SetDateFrom(const TDate* date);
    const TDate& GetDate() const { return date_; }
    bool IsValid() const { return date_.IsValid(); }

    // --- The time of day ---

    // Sets the time and has-time; false, changing nothing, outside 0:00:00 to 23:59:59.
    bool SetTime(int hour, int minute, int second);
    void ClearTime();
    bool HasTime() const { return hasTime_; }
    int GetHour() const { return hour_; }
    int GetMinute() const { return minute_; }
    int GetSecond() const { return second_; }

    // --- Parsers (two-digit years: below 50 are 20xx, 50 to 99 are 19xx) ---
    // Each returns true when the text is a date in its notation and that date exists; the
    // date is then set and the time cleared.

    // Numeric dates: three numbers separated by "-" (or else "/") in the order their values
    // imply, a year and a month, or 8 (YYYYMMDD) or 6 (YYMMDD) leading digits. A text that is
    // in none of these forms, or names a date that does not exist, leaves no date (IsValid()
    // false) and gives false, so callers that keep the result regardless keep no false date;
    // a null text, or a month of 0, gives false and changes nothing.
    bool ParseDateText(const char* text);
    bool ParseDateText(std::string_view text);
    // "5-Jan-99", "05 JAN 1999": day, blanks or hyphens, a three-letter month, blanks or
    // hyphens, the year. False, changing nothing, for any other text.
    bool ParseDayMonthNameYear(std::string_view text);
    // "January 5, 2001", "JAN 5 2001": a month name in full or in three letters, blanks, the
    // day, a blank or a comma (and blanks), the year. False, changing nothing, otherwise.
    bool ParseMonthNameDayYear(std::string_view text);
    // "12/25/2001", "1-5-99": month, "/" or "-", day, "/" or "-", the year's digits (text
    // after them is ignored). False, changing nothing, otherwise.
    bool ParseMonthDayYear(std::string_view text);

    // --- Formatting (a DateTime without date formats year, month and day as 0) ---

    // "%04d-%02d-%02d", the form in which dates are stored into records.
    void FormatIsoDate(std::string& out) const;
    void FormatYear(std::string& out) const;
    // "January 5, 2001" and, with time, " 2:05:09 pm" (12-hour clock).
    void FormatDateTime(std::string& out) const;
    // The MS-DOS date word ((year - 1980) * 512 + month * 32 + day, kept to 16 bits) and time
    // word (hour * 2048 + minute * 32 + second / 2); either pointer may be null.
    void ToDosDateTime(unsigned* date, unsigned* time) const;
    // The two DOS words as "%04x%04x", date word first.
    void FormatDosStamp(std::string& out) const;

    // --- Comparisons ---
    // A later date is later. On the same date, when either side has no time, neither is later
    // (the time of day is unknown); otherwise hour, minute and second decide. So a >= b is
    // exactly !(b > a).

    bool operator>(const DateTime& other) const;
    bool operator>=(const DateTime& other) const;

    // --- Persistent form ---

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return Streamer::ClassVersion; }
    void Write(opstream& os) const override;
    // Reads versions 1 and 2; raises XStreamError for other versions or truncated input.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    struct NoDate {};
    explicit DateTime(NoDate) {}

    // Where every parser ends: the date if it exists, else no date and false.
    bool SetCalendarDate(int day, int month, int year);
    void SetNoDate();

    TDate date_;
    bool hasTime_ = false;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};

// A DateTime in place, inside its object framing.
opstream& operator<<(opstream& os, const DateTime& dt);
ipstream& operator>>(ipstream& is, DateTime& dt);
// A DateTime as an object pointer: null, or an object made by the reader.
opstream& operator<<(opstream& os, const DateTime* dt);
ipstream& operator>>(ipstream& is, std::unique_ptr<DateTime>& dt);

// Registers "DateTime" with the stream registry; called by the records subsystem's
// registration at start-up. Registering twice changes nothing.
void RegisterDateTimeStreamable();
