/*
 * Checks the calendar value DateTime: its four text parsers, the setters, the formatted output,
 * the packed DOS words and the comparisons. Parser tests are tables of ParseCase run by RunTable,
 * which gives each text a fresh object with a known date and time and then checks both the return
 * value and the state left behind. That state matters because a failing parser may either remove
 * the date or leave the object untouched, depending on the parser and the fault. A last test feeds
 * pseudo-random text to the four parsers and checks the same rules.
 */
#include "records/dates/datetime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// Readable failures: a date shows as its ISO form.
void PrintTo(const TDate& d, std::ostream* os)
{
    *os << d.Year() << "-" << d.Month() << "-" << d.DayOfMonth() << " (" << d.Julian() << ")";
}

namespace {

// What a parser leaves: a date, no date at all, or the object as it was.
enum class Outcome { Date, NoDate, Unchanged };

// One row of a parser table. The year, month and day count only when the outcome is Date; the
// other outcomes leave them 0.
struct ParseCase {
    std::string text;
    bool result;
    Outcome outcome;
    int year = 0, month = 0, day = 0;
};

ParseCase Ok(std::string text, int year, int month, int day)
{
    return {std::move(text), true, Outcome::Date, year, month, day};
}

// For a text that makes the parser return false and also drop the date and time the object had.
ParseCase NoDate(std::string text)
{
    return {std::move(text), false, Outcome::NoDate};
}

// For a text that makes the parser return false and keep the earlier date and time.
ParseCase Refused(std::string text)
{
    return {std::move(text), false, Outcome::Unchanged};
}

// A value no parser produces, so that an unchanged object is recognisable.
DateTime Sentinel()
{
    DateTime dt;
    dt.SetDate(15, 6, 1980);
    dt.SetTime(10, 20, 30);
    return dt;
}

std::string Iso(const DateTime& dt)
{
    std::string out;
    dt.FormatIsoDate(out);
    return out;
}

void ExpectOutcome(const DateTime& dt, const ParseCase& c)
{
    switch (c.outcome) {
    case Outcome::Date:
        // TDate takes day, month, year, while the tables list year, month, day.
        EXPECT_EQ(dt.GetDate(), TDate(c.day, c.month, c.year));
        EXPECT_FALSE(dt.HasTime());
        // None of the three is negative when there is no time, so a sum of 0 means that each of
        // them is 0.
        EXPECT_EQ(dt.GetHour() + dt.GetMinute() + dt.GetSecond(), 0);
        break;
    case Outcome::NoDate:
        EXPECT_FALSE(dt.IsValid()) << Iso(dt);
        EXPECT_FALSE(dt.HasTime());
        break;
    case Outcome::Unchanged:
        // These values repeat the ones set in Sentinel, and the two places have to change
        // together.
        EXPECT_EQ(dt.GetDate(), TDate(15, 6, 1980)) << Iso(dt);
        EXPECT_TRUE(dt.HasTime());
        EXPECT_EQ(dt.GetHour(), 10);
        EXPECT_EQ(dt.GetMinute(), 20);
        EXPECT_EQ(dt.GetSecond(), 30);
        break;
    }
}

template <class Parse>
void RunTable(const std::vector<ParseCase>& cases, Parse parse)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // A new object for each row keeps one text from influencing the next. Its time also shows
        // whether a successful parse clears the time.
        DateTime dt = Sentinel();
        EXPECT_EQ(parse(dt, c.text), c.result);
        ExpectOutcome(dt, c);
    }
}

} // namespace

TEST(DateTimeParseDateText, Notations)
{
    // A year in front means year, month, day, so "01/02/03" is 3 February 2001. A year at the end
    // means day first, so "04/03/2001" is 4 March. A number above 12 cannot be a month, so
    // "12/25/2001" and "2001-25-12" swap to 25 December. A missing or zero day becomes 1:
    // "2001/03-04" splits only at "-", giving year 2001, month 4 and no day. Two-digit years up to
    // 49 belong to 2000 and those from 50 to 1900, while "0100" has four digits and stays year
    // 100.
    RunTable(
        {
            // Separated numbers, in the order their values imply.
            Ok("99-12-31", 1999, 12, 31),
            Ok("2001-03-04", 2001, 3, 4),
            Ok("01/02/03", 2001, 2, 3),
            Ok("04/03/2001", 2001, 3, 4),
            Ok("12/25/2001", 2001, 12, 25),
            Ok("2001-25-12", 2001, 12, 25),
            Ok("2001-05", 2001, 5, 1),
            Ok("2001-03-00", 2001, 3, 1),
            Ok("2001/3/4", 2001, 3, 4),
            Ok("2001-03-15T10:20:30", 2001, 3, 15),
            Ok("15/3/2001 (approx.)", 2001, 3, 15),
            // "-" is the separator when there is one, even with "/" before it.
            Ok("2001/03-04", 2001, 4, 1),
            // Digits alone.
            Ok("20010315", 2001, 3, 15),
            Ok("990315", 1999, 3, 15),
            Ok("20000229", 2000, 2, 29),
            Ok("20010315 extra", 2001, 3, 15),
            // Two-digit years.
            Ok("49-01-01", 2049, 1, 1),
            Ok("50-01-01", 1950, 1, 1),
            Ok("00-01-01", 2000, 1, 1),
            Ok("0100-01-01", 100, 1, 1),
        },
        [](DateTime& dt, const std::string& t) { return dt.ParseDateText(t.c_str()); });
}

TEST(DateTimeParseDateText, TextsThatAreNoDateLeaveNoDate)
{
    // Undivided digits must number exactly six or eight and start the text, so 5, 7 or 9 digits
    // and a leading space fail. 1900 was no leap year, which rules out 19000229. These failures
    // also remove the date the object had before.
    RunTable(
        {
            NoDate(""),
            NoDate("abc"),
            NoDate("March 5"),
            NoDate("12345"),
            NoDate("1234567"),
            NoDate("123456789"),
            NoDate(" 20010315"),
            // Six digits that are not YYMMDD.
            NoDate("991315"),
            NoDate("990132"),
            // A day past the end of its month, a month above 12, a day read as 32 or more.
            NoDate("2001-04-31"),
            NoDate("2001-02-29"),
            NoDate("19000229"),
            NoDate("20011301"),
            NoDate("13-13-2001"),
            NoDate("45/03/2001"),
            NoDate("2001-45-03"),
            // Years that no four-digit form holds.
            NoDate("99999999999-01-01"),
            NoDate("12345-01-01"),
        },
        [](DateTime& dt, const std::string& t) { return dt.ParseDateText(t.c_str()); });
}

TEST(DateTimeParseDateText, MonthZeroChangesNothing)
{
    // Month 0 is the exception among the failures of this parser: "010005" reads as year 01, month
    // 00, day 05, and the object keeps its old date and time.
    RunTable({Refused("2001-00-05"), Refused("010005"), Refused("20010005")},
             [](DateTime& dt, const std::string& t) { return dt.ParseDateText(t.c_str()); });
}

TEST(DateTimeParseDateText, NullTextChangesNothing)
{
    DateTime dt = Sentinel();
    EXPECT_FALSE(dt.ParseDateText(static_cast<const char*>(nullptr)));
    // ExpectOutcome looks only at the expected outcome here, so the empty text in Refused plays no
    // part.
    ExpectOutcome(dt, Refused(""));
}

TEST(DateTimeParseDateText, TextEndsAtNul)
{
    DateTime dt = Sentinel();
    // The explicit lengths carry the NUL and the digits after it into the view: 8 + 1 + 2 = 11
    // here and 4 + 1 + 4 = 9 below.
    EXPECT_TRUE(dt.ParseDateText(std::string_view("20010315\0" "99", 11)));
    EXPECT_EQ(dt.GetDate(), TDate(15, 3, 2001));
    // Only "2001" counts, and four digits are no date. The literal is split because "\00315" would
    // be read as the octal escape \003 followed by "15".
    EXPECT_FALSE(dt.ParseDateText(std::string_view("2001\0" "0315", 9)));
}

TEST(DateTimeParseDayMonthNameYear, Notations)
{
    // The month must be exactly three letters in any case, with a separator on both sides, and the
    // day must start the text. Unlike ParseDateText, an impossible date such as 31 April leaves
    // the object unchanged.
    RunTable(
        {
            Ok("5-Jan-99", 1999, 1, 5),
            Ok("05 JAN 1999", 1999, 1, 5),
            Ok("31 dec 2000", 2000, 12, 31),
            Ok("5 - Jan - 01", 2001, 1, 5),
            Ok("29-Feb-2000", 2000, 2, 29),
            Ok("1 SEP 2001 (publication)", 2001, 9, 1),
            Refused("5 January 1999"),
            Refused("5 Sept 1999"),
            Refused("5 Ja 99"),
            Refused("5 Jab 1999"),
            Refused("0 Jan 1999"),
            Refused("32 Jan 1999"),
            Refused("5Jan1999"),
            Refused("5 Jan1999"),
            Refused("5 Jan "),
            Refused("Jan 5 1999"),
            Refused(" 5 Jan 1999"),
            Refused("31 Apr 2001"),
            Refused("29 Feb 2001"),
            Refused("5 Jan 12345"),
            Refused(""),
        },
        [](DateTime& dt, const std::string& t) { return dt.ParseDayMonthNameYear(t); });
}

TEST(DateTimeParseMonthNameDayYear, Notations)
{
    // The month is either the full name or its first three letters, so "Sept" and "Janu" fail.
    // After a comma there may be several spaces or none, but without a comma exactly one space
    // must precede the year, which is why "Jan 5  2001" is refused. The 21-letter word is longer
    // than any month name.
    RunTable(
        {
            Ok("January 5, 2001", 2001, 1, 5),
            Ok("JAN 5 2001", 2001, 1, 5),
            Ok("Sep 30, 99", 1999, 9, 30),
            Ok("september 30,1999", 1999, 9, 30),
            Ok("May 1,   2000", 2000, 5, 1),
            Ok("December  25, 2001", 2001, 12, 25),
            Ok("Feb 29 2000 and later", 2000, 2, 29),
            Refused("Sept 30, 99"),
            Refused("Janu 5 2001"),
            Refused("Jan5 2001"),
            Refused("Jan 0 2001"),
            Refused("Jan 32 2001"),
            Refused("Jan 5  2001"),
            Refused("Jan 5"),
            Refused("Jan 5,"),
            Refused("Jan 5;2001"),
            Refused("February 30, 2001"),
            Refused("ABCDEFGHIJKLMNOPQRSTU 5 2001"),
            Refused("5 Jan 2001"),
            Refused(""),
        },
        [](DateTime& dt, const std::string& t) { return dt.ParseMonthNameDayYear(t); });
}

TEST(DateTimeParseMonthDayYear, Notations)
{
    // The month comes first whatever the values, so "3/4/05" is 4 March 2005 and "13/1/2001" is
    // refused instead of being swapped as ParseDateText would do. The two separators may differ,
    // but a full stop is not one.
    RunTable(
        {
            Ok("12/25/2001", 2001, 12, 25),
            Ok("1-5-99", 1999, 1, 5),
            Ok("3/4/05", 2005, 3, 4),
            Ok("1/5-2001", 2001, 1, 5),
            Ok("12/25/2001 10:00", 2001, 12, 25),
            Ok("2/29/2000", 2000, 2, 29),
            Refused("13/1/2001"),
            Refused("0/1/2001"),
            Refused("1/0/2001"),
            Refused("1/32/2001"),
            Refused("2/30/2001"),
            Refused("1/5/"),
            Refused("1/5/xx"),
            Refused("1.5.2001"),
            Refused("1/5"),
            Refused(""),
        },
        [](DateTime& dt, const std::string& t) { return dt.ParseMonthDayYear(t); });
}

TEST(DateTime, DefaultIsNowWithTime)
{
    // Today is taken on both sides of the construction, so the test also holds when midnight
    // passes in between.
    const TDate before = TDate::Today();
    const DateTime now;
    const TDate after = TDate::Today();
    EXPECT_TRUE(now.HasTime());
    EXPECT_GE(now.GetDate(), before);
    EXPECT_LE(now.GetDate(), after);
    EXPECT_GE(now.GetHour(), 0);
    EXPECT_LE(now.GetHour(), 23);
}

TEST(DateTime, SetDateClearsTheWholeTime)
{
    DateTime dt; // carries the current time
    // A fixed time with three non-zero fields makes sure there is something to clear, even if the
    // test runs at midnight.
    ASSERT_TRUE(dt.SetTime(13, 14, 15));
    EXPECT_TRUE(dt.SetDate(5, 1, 2001));
    EXPECT_FALSE(dt.HasTime());
    EXPECT_EQ(dt.GetHour(), 0);
    EXPECT_EQ(dt.GetMinute(), 0);
    EXPECT_EQ(dt.GetSecond(), 0);
}

TEST(DateTime, SetDateTakesLargeDaysAsDayOfYear)
{
    DateTime dt;
    // Day 60 is taken as a day of the year and the month 7 is ignored: January has 31 days and
    // February 2000 has 29, so day 60 is 29 February.
    EXPECT_TRUE(dt.SetDate(60, 7, 2000));
    EXPECT_EQ(dt.GetDate(), TDate(29, 2, 2000));
    // Even a leap year has only 366 days. A failed SetDate removes the date that was there instead
    // of keeping it.
    EXPECT_FALSE(dt.SetDate(367, 1, 2000));
    EXPECT_FALSE(dt.IsValid());
    // 31 can be a day of a month, so it is checked against the month and fails for April.
    EXPECT_FALSE(dt.SetDate(31, 4, 2001));
    EXPECT_FALSE(dt.IsValid());
    EXPECT_FALSE(dt.SetDate(1, 13, 2001));
    EXPECT_FALSE(dt.IsValid());
}

TEST(DateTime, SetDateFrom)
{
    DateTime dt;
    const TDate d(5, 1, 2001);
    EXPECT_TRUE(dt.SetDateFrom(&d));
    EXPECT_EQ(dt.GetDate(), d);
    EXPECT_FALSE(dt.HasTime());
    // A null pointer counts as no date: the call returns false and the earlier date is gone.
    EXPECT_FALSE(dt.SetDateFrom(nullptr));
    EXPECT_FALSE(dt.IsValid());
    // A default TDate holds no date, unlike a default DateTime, which holds the present moment.
    const TDate none;
    EXPECT_FALSE(dt.SetDateFrom(&none));
}

TEST(DateTime, SetTimeRefusesTimesOutsideTheDay)
{
    DateTime dt = Sentinel();
    // Each entry steps just outside one limit: hour 24, hour -1, minute 60 and second 60.
    for (const auto& t : {std::array{24, 0, 0}, std::array{-1, 0, 0}, std::array{0, 60, 0},
                          std::array{0, 0, 60}})
        EXPECT_FALSE(dt.SetTime(t[0], t[1], t[2]));
    // A refused time must leave the old time and date in place, whereas a refused SetDate drops
    // the date.
    ExpectOutcome(dt, Refused(""));
}

TEST(DateTime, CopyAndSelfAssignment)
{
    const DateTime a = Sentinel();
    DateTime b;
    b = a;
    DateTime& alias = b;
    // Assigns b to itself through a reference; date and time must survive that.
    b = alias;
    const DateTime c(b);
    ExpectOutcome(c, Refused(""));
}

TEST(DateTime, FormatIsoDateAndYear)
{
    DateTime dt;
    dt.SetDate(4, 3, 2001);
    std::string out = "old";
    dt.FormatIsoDate(out);
    EXPECT_EQ(out, "2001-03-04");
    dt.FormatYear(out);
    EXPECT_EQ(out, "2001");
    // SetDate takes the year literally, so 7 is year 7 and not 2007. The century rule for
    // two-digit years belongs to the text parsers.
    dt.SetDate(9, 8, 7);
    dt.FormatIsoDate(out);
    EXPECT_EQ(out, "0007-08-09");
    dt.FormatYear(out);
    EXPECT_EQ(out, "0007");
    dt.ParseDateText("not a date");
    dt.FormatIsoDate(out);
    // Without a date the output is still ten characters long, with zeros in each place.
    EXPECT_EQ(out, "0000-00-00");
}

// The digit-by-digit form agrees with printf's "%04d-%02d-%02d" from the calendar's first
// year to its last.
TEST(DateTime, FormatIsoDateAgreesWithPrintf)
{
    // The years have from one to four digits, to exercise the zero padding. The year 99 here is
    // the first century, not 1999.
    for (const auto& [day, month, year] : std::vector<std::array<int, 3>>{
             {1, 1, 1}, {31, 12, 99}, {29, 2, 1600}, {1, 10, 999}, {9, 9, 1000}, {28, 2, 2100},
             {31, 12, 9999}}) {
        DateTime dt = DateTime::Undated();
        ASSERT_TRUE(dt.SetDate(day, month, year)) << year;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", year, month, day);
        EXPECT_EQ(Iso(dt), expected);
    }
}

// An undated value has neither date nor time, and every parser fills it exactly as it fills
// a value made with today's date and time.
TEST(DateTime, UndatedParsesLikeTheDefault)
{
    const DateTime undated = DateTime::Undated();
    EXPECT_FALSE(undated.IsValid());
    EXPECT_FALSE(undated.HasTime());
    EXPECT_EQ(Iso(undated), "0000-00-00");
    // The texts mix the notations of the three parsers with some that none accepts, so each parser
    // meets both success and failure.
    for (const char* text : {"2001-03-04", "20010315", "990315", "15/3/2001 (approx.)",
                             "not a date", "2001-02-30", "", "5-Jan-99", "JAN 5 2001"}) {
        for (int parser = 0; parser < 3; ++parser) {
            DateTime a = DateTime::Undated();
            DateTime b;
            const auto parse = [parser, text](DateTime& dt) {
                switch (parser) {
                case 0: return dt.ParseDateText(text);
                case 1: return dt.ParseDayMonthNameYear(text);
                default: return dt.ParseMonthNameDayYear(text);
                }
            };
            const bool ra = parse(a);
            ASSERT_EQ(ra, parse(b)) << text << " " << parser;
            // After a failure the two objects may rightly differ: a refused text leaves one
            // undated and the other with today's date. Only successful parses are compared.
            if (!ra)
                continue;
            EXPECT_EQ(Iso(a), Iso(b)) << text;
            EXPECT_FALSE(a.HasTime());
            EXPECT_FALSE(b.HasTime());
            // Neither is later than the other, so no remnant of the current time in b may
            // influence the comparison.
            EXPECT_FALSE(a > b);
            EXPECT_FALSE(b > a);
        }
    }
}

// Hours above 12 lose 12, so 14 prints as 2 pm and noon stays 12 pm, but the first hour of the day
// prints as 0 and not as 12. Minutes and seconds have two digits, the hour has no padding, and
// without a time only the date appears.
TEST(DateTime, FormatDateTimeUsesA12HourClock)
{
    const struct {
        int hour, minute, second;
        const char* text;
    } cases[] = {
        {14, 5, 9, "January 5, 2001 2:05:09 pm"},  {0, 30, 0, "January 5, 2001 0:30:00 am"},
        {12, 0, 0, "January 5, 2001 12:00:00 pm"}, {11, 59, 59, "January 5, 2001 11:59:59 am"},
        {23, 0, 1, "January 5, 2001 11:00:01 pm"},
    };
    for (const auto& c : cases) {
        DateTime dt;
        dt.SetDate(5, 1, 2001);
        dt.SetTime(c.hour, c.minute, c.second);
        std::string out;
        dt.FormatDateTime(out);
        EXPECT_EQ(out, c.text);
    }
    DateTime dateOnly;
    dateOnly.SetDate(31, 12, 1999);
    std::string out;
    dateOnly.FormatDateTime(out);
    EXPECT_EQ(out, "December 31, 1999");
}

TEST(DateTime, DosDateAndTimeWords)
{
    DateTime dt;
    dt.SetDate(31, 12, 1999);
    dt.SetTime(23, 59, 58);
    unsigned date = 0;
    unsigned time = 0;
    dt.ToDosDateTime(&date, &time);
    // The date word holds the year since 1980 from bit 9, the month from bit 5 and the day below:
    // 19 * 512 + 12 * 32 + 31 = 0x279F.
    EXPECT_EQ(date, 0x279Fu);
    // The hour starts at bit 11, the minute at bit 5, and the seconds are halved to fit five bits:
    // 23 * 2048 + 59 * 32 + 29 = 0xBF7D. An odd second therefore loses one.
    EXPECT_EQ(time, 0xBF7Du);
    std::string out;
    dt.FormatDosStamp(out);
    // The stamp is the date word followed by the time word, in lower-case hexadecimal.
    EXPECT_EQ(out, "279fbf7d");

    unsigned only = 0;
    // Either pointer may be null when the caller wants only the other word.
    dt.ToDosDateTime(nullptr, &only);
    EXPECT_EQ(only, 0xBF7Du);
    dt.ToDosDateTime(&only, nullptr);
    EXPECT_EQ(only, 0x279Fu);

    // Years before 1980 are kept to 16 bits; a date without time has the time word 0.
    dt.SetDate(31, 12, 1979);
    dt.ToDosDateTime(&date, &time);
    // 1979 is year -1 from 1980. Its bits above the low nine are all set, and cut to 16 bits they
    // give 0xFE00, to which month and day add 0x19F.
    EXPECT_EQ(date, 0xFF9Fu);
    EXPECT_EQ(time, 0u);
}

namespace {

// An hour of -1 leaves the value without a time; the date is set first because SetDate clears the
// time.
DateTime At(int day, int month, int year, int hour = -1, int minute = 0, int second = 0)
{
    DateTime dt;
    dt.SetDate(day, month, year);
    if (hour >= 0)
        dt.SetTime(hour, minute, second);
    return dt;
}

} // namespace

TEST(DateTime, Comparisons)
{
    const struct {
        DateTime a, b;
        // The expected results of a > b and a >= b. Times decide only when the dates are equal and
        // both sides have one; if either lacks it, the two count as equal.
        bool later, notEarlier;
        const char* what;
    } cases[] = {
        {At(2, 1, 2001), At(1, 1, 2001), true, true, "later date"},
        {At(1, 1, 2001), At(2, 1, 2001), false, false, "earlier date"},
        {At(1, 1, 2001, 0), At(31, 12, 2000, 23, 59, 59), true, true, "later date, earlier time"},
        {At(1, 1, 2001), At(1, 1, 2001), false, true, "same date, no times"},
        {At(1, 1, 2001), At(1, 1, 2001, 10), false, true, "same date, this without time"},
        {At(1, 1, 2001, 10), At(1, 1, 2001), false, true, "same date, other without time"},
        {At(1, 1, 2001, 10, 0, 1), At(1, 1, 2001, 10), true, true, "later second"},
        {At(1, 1, 2001, 10, 1, 0), At(1, 1, 2001, 10, 0, 59), true, true, "later minute"},
        {At(1, 1, 2001, 10), At(1, 1, 2001, 10), false, true, "same time"},
        {At(1, 1, 2001, 9, 59, 59), At(1, 1, 2001, 10), false, false, "earlier time"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a > c.b, c.later) << c.what;
        EXPECT_EQ(c.a >= c.b, c.notEarlier) << c.what;
    }
}

TEST(DateTime, ComparisonsAreConsistentWhateverTheTimeFieldsHeld)
{
    // Each value twice: made fresh, and from an object that carried another time before it
    // got its date.
    std::vector<DateTime> values;
    for (int day : {1, 2}) {
        for (int hour : {-1, 0, 12, 23}) {
            values.push_back(At(day, 1, 2001, hour, 30, 0));
            // Carries 17:45:03 before SetDate. If a comparison looked at leftover time fields,
            // this value would behave differently from the fresh one pushed just before it.
            DateTime reused;
            reused.SetTime(17, 45, 3);
            reused.SetDate(day, 1, 2001);
            if (hour >= 0)
                reused.SetTime(hour, 30, 0);
            values.push_back(reused);
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const DateTime& a = values[i];
        EXPECT_FALSE(a > a) << i;
        EXPECT_TRUE(a >= a) << i;
        for (std::size_t j = 0; j < values.size(); ++j) {
            const DateTime& b = values[j];
            // Values 2k and 2k + 1 mean the same, and i ^ 1 switches between them: 4 becomes 5 and
            // 5 becomes 4. Replacing both operands by their twins must not change the result.
            EXPECT_EQ(a > b, values[i ^ 1] > values[j ^ 1]) << i << " " << j;
            EXPECT_FALSE(a > b && b >= a) << i << " " << j;
            // On one day a value without a time equals both 0:30 and 12:30, although those two
            // differ. Equality is therefore not transitive.
            if (a.GetDate() == b.GetDate() && (!a.HasTime() || !b.HasTime())) {
                EXPECT_TRUE(!(a > b) && !(b > a) && a >= b && b >= a) << i << " " << j;
            }
            // The relation "later than" must still be transitive over each triple, despite the
            // values without a time.
            for (const DateTime& c : values)
                EXPECT_FALSE(a > b && b > c && !(a > c)) << i << " " << j;
        }
    }
}

TEST(DateTime, ParsersAcceptOnlyRealDatesFromRandomText)
{
    // The digits 0 to 5 appear twice to make plausible numbers more frequent. The byte 0xff and
    // the tab test characters outside plain text, the former being negative where char is signed.
    const std::string alphabet = "0123456789012345-/ ,JanFEBsepMayDecember\xff\t";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits by definition, so the fixed seed gives the same
        // texts on each platform and a failure can be repeated.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped.
        return seed >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::size_t length = next() % 24;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(alphabet[next() % alphabet.size()]);
        SCOPED_TRACE("text \"" + text + "\"");
        for (int parser = 0; parser < 4; ++parser) {
            DateTime dt = Sentinel();
            const bool ok = parser == 0   ? dt.ParseDateText(text)
                            : parser == 1 ? dt.ParseDayMonthNameYear(text)
                            : parser == 2 ? dt.ParseMonthNameDayYear(text)
                                          : dt.ParseMonthDayYear(text);
            if (ok) {
                ASSERT_TRUE(dt.IsValid());
                ASSERT_FALSE(dt.HasTime());
                // Ten characters mean a year of exactly four digits, so an accepted year never
                // outgrows the ISO form.
                ASSERT_EQ(Iso(dt).size(), 10u);
            } else if (dt.IsValid()) {
                // A date that survives a failed parse can only be the sentinel's, with its time
                // intact. A failure that leaves no date is also allowed, since ParseDateText
                // clears it for most bad texts.
                ExpectOutcome(dt, Refused(""));
            }
        }
    }
}
