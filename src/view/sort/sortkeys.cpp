/*
 * Turns cell texts into sort values and orders them. LeadingInteger, LeadingReal and ParseSortDate
 * reduce a text to a number for CompareIntegers and CompareReals, while the other comparators walk
 * two zero-terminated texts directly. Results are -1, 0 or 1 in ascending order; the sign of a
 * sort type is not applied here. Nothing is kept between calls, so the functions may be used in
 * any order.
 */
#include "view/sort/sortkeys.h"

#include "platform/text.h"
#include "records/dates/datetime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Where char is signed, byte 0xE9 would be -23 and sort before 'A'; as unsigned it is 233 and
// sorts after 'z' (122).
int CompareBytes(char a, char b)
{
    return CompareIntegers(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
}

// The integer at the start of text from pos on, as LeadingInteger reads it.
std::int32_t IntegerAt(const char* text, std::size_t pos)
{
    const std::string_view all(text);
    // A pos equal to the length gives an empty view and so 0; a larger one would make substr
    // throw.
    return pos <= all.size() ? LeadingInteger(all.substr(pos)) : 0;
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// "March 5, 1999", "March 1999": the day from the (at most two) characters before the first
// comma (1 without comma), the year from the last four characters.
std::int32_t MonthNameDate(std::string_view text)
{
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m) {
        // Full names only and case-sensitive: "Mar 5, 1999" or "march 1999" matches no month and
        // gives 0.
        if (text.substr(0, std::strlen(kMonths[m])) == kMonths[m])
            month = m + 1;
    }
    if (month == 0)
        return 0;
    int day = 1;
    if (const auto comma = text.find(','); comma != std::string_view::npos) {
        // "March 5, 1999" has its comma at 7, so " 5" is read and the space skipped; "March 15,
        // 1999" gives "15". The test keeps the unsigned subtraction from wrapping.
        const std::size_t from = comma >= 2 ? comma - 2 : 0;
        day = LeadingInteger(text.substr(from, comma - from));
    }
    // Four characters are needed for the year: "March 99" yields "h 99", which does not start with
    // a number and reads as year 0.
    const std::size_t yearFrom = text.size() > 4 ? text.size() - 4 : 0;
    const int year = LeadingInteger(text.substr(yearFrom));
    // An impossible day or year (day 0 from "May, 1999") is no date, like any other bad text.
    const TDate date(day, month, year);
    return static_cast<std::int32_t>(date.Julian());
}

} // namespace

int SortType::Rule(int sortType)
{
    // -5 gives 5, while 0 and 12 both fall back to 1.
    const int rule = sortType < 0 ? -sortType : sortType;
    return rule >= 1 && rule <= 9 ? rule : kAlphabetic;
}

std::int32_t LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Digits beyond the range hold the value at 2147483648, one above the largest 32-bit
        // integer. Negated, that is exactly the smallest one; positive, it is lowered by one
        // below. The cap at every digit also keeps the 64-bit product from overflowing, however
        // long the text.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            value = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

double LeadingReal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    // std::from_chars refuses a leading plus, so it is stepped over here. It stays in front of a
    // minus, so that "+-5" is no number and gives 0 instead of -5.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-')
        ++i;
    double value = 0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return result.ec == std::errc() || result.ec == std::errc::result_out_of_range ? value : 0.0;
}

std::int32_t ParseSortDate(std::string_view text)
{
    if (text.empty())
        return 0;
    const char first = text[0];
    // A letter in front settles the form: when no month name matches, the date parser is not
    // tried. The test looks at the very first character, so leading white space sends a text to
    // the parser.
    if (IsAsciiAlpha(first))
        return MonthNameDate(text);
    // The parser's result decides: a text it cannot read is no date, never the date the
    // parser started from.
    DateTime date;
    if (!date.ParseDateText(text))
        return 0;
    return static_cast<std::int32_t>(date.GetDate().Julian());
}

int CompareIntegers(std::int32_t a, std::int32_t b) { return (a > b) - (a < b); }

int CompareReals(double a, double b)
{
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // Plain comparisons with NaN are all false, which would make it equal to every number and the
    // ordering inconsistent.
    if (aNan || bNan)
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    return (a > b) - (a < b);
}

int CompareAlphabetic(const char* a, const char* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    // Walked to the terminating zero once: a sort compares the same texts many times, and
    // measuring them first would double the work.
    for (;; ++a, ++b) {
        const char la = ToAsciiLower(*a);
        const char lb = ToAsciiLower(*b);
        // The zero takes part in the comparison, so a text that is the beginning of another comes
        // first: "ab" before "abc".
        if (la != lb || la == '\0')
            return CompareBytes(la, lb);
    }
}

// Compares up to three hyphen-separated parts as numbers, so 64-17-5 precedes 100-00-5, which a
// text comparison would reverse. Leading zeros do not count.
int CompareCasNumbers(const char* a, const char* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    if (const int c = CompareIntegers(LeadingInteger(a), LeadingInteger(b)))
        return c;
    const char* pa = a;
    const char* pb = b;
    for (int part = 0; part < 2; ++part) {
        pa = std::strchr(pa, '-');
        pb = std::strchr(pb, '-');
        // With equal parts so far, the text that lacks the next hyphen comes first: "50" before
        // "50-00-0".
        if (!pa && !pb)
            return 0;
        if (!pa)
            return -1;
        if (!pb)
            return 1;
        ++pa;
        ++pb;
        if (const int c = CompareIntegers(IntegerAt(pa, 0), IntegerAt(pb, 0)))
            return c;
    }
    return 0;
}

// The part before the first dot or space is ordered by length and then by text, so "99.1" precedes
// "100.2" without being read as a number, and codes with letters work too.
int CompareIcd9Codes(const char* a, const char* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    const std::size_t la = std::strcspn(a, ". ");
    const std::size_t lb = std::strcspn(b, ". ");
    if (la != lb)
        return la < lb ? -1 : 1;
    if (const int c = CompareIgnoringAsciiCase(std::string_view(a, la), std::string_view(b, lb)))
        return Sign(c);
    const bool aDot = a[la] == '.';
    const bool bDot = b[lb] == '.';
    if (!aDot || !bDot)
        return aDot == bDot ? 0 : (aDot ? 1 : -1);
    const char* da = a + la + 1;
    const char* db = b + lb + 1;
    // Digits after the dot compare by place, not as a whole number: "250.12" precedes "250.2".
    // When one run ends first, the shorter precedes, as "250.1" before "250.10".
    for (; IsAsciiDigit(*da) && IsAsciiDigit(*db); ++da, ++db) {
        if (*da != *db)
            return *da < *db ? -1 : 1;
    }
    return Sign(static_cast<int>(IsAsciiDigit(*da)) - static_cast<int>(IsAsciiDigit(*db)));
}

// Compares character by character after skipping white space on both sides, so "US 123" equals
// "us123". Digits are not read as numbers: "US10" precedes "US9".
int ComparePatentNumberText(const char* a, const char* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    while (*a && *b) {
        while (IsWhiteSpace(*a))
            ++a;
        while (IsWhiteSpace(*b))
            ++b;
        // Skipping may have reached the end of both texts; their zeros would compare equal and the
        // steps below would run past them.
        if (!*a || !*b)
            break;
        if (const int c = CompareBytes(ToAsciiUpper(*a), ToAsciiUpper(*b)))
            return c;
        ++a;
        ++b;
    }
    return Sign(static_cast<int>(*a != '\0') - static_cast<int>(*b != '\0'));
}
