// The date notations of host output, read into a DateTime.

#include "platform/text.h"
#include "records/dates/datetime.h"

#include <cstring>

namespace {

// Numbers are read with saturation: anything this large is no day, month or year, and host
// text may hold long digit runs that must not overflow.
constexpr int kSaturated = 1000000;

const char* const kShortMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kLongMonths[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                     "MAY",     "JUNE",     "JULY",      "AUGUST",
                                     "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

constexpr std::size_t kMaxMonthNameLetters = 20;

// The text up to its first NUL, as a C string would end there.
std::string_view UpToNul(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// A left-to-right reader over the text; reading past the end yields NUL.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(UpToNul(text)) {}

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Skip() { ++pos_; }

    // The value of the digits here; false when there is none.
    bool Number(int& value)
    {
        if (!IsAsciiDigit(Peek()))
            return false;
        value = 0;
        while (IsAsciiDigit(Peek())) {
            value = value < kSaturated / 10 ? value * 10 + (Peek() - '0') : kSaturated;
            Skip();
        }
        return true;
    }

    // Skips a run of characters in set; false when there is none.
    bool SkipRun(const char* set)
    {
        std::size_t n = 0;
        while (Peek() != '\0' && std::strchr(set, Peek())) {
            Skip();
            ++n;
        }
        return n > 0;
    }

    // The run of letters here.
    std::string_view Letters()
    {
        const std::size_t start = pos_;
        while (IsAsciiAlpha(Peek()))
            Skip();
        return text_.substr(start, pos_ - start);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// 1 to 12 for a name of the table (any case), else 0.
int MonthIn(const char* const (&table)[12], std::string_view word)
{
    for (int i = 0; i < 12; ++i) {
        const char* name = table[i];
        if (std::strlen(name) != word.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k)
            same = ToAsciiUpper(word[k]) == name[k];
        if (same)
            return i + 1;
    }
    return 0;
}

int FullYear(int year)
{
    if (year < 50)
        return 2000 + year;
    if (year < 100)
        return 1900 + year;
    return year;
}

// The value of the leading digits of text from pos (0 when there is none).
int LeadingNumber(std::string_view text, std::size_t pos)
{
    int value = 0;
    if (pos <= text.size())
        Scanner(text.substr(pos)).Number(value);
    return value;
}

// The value of count digits of text from pos; the caller has checked that they are digits.
int DigitsAt(std::string_view text, std::size_t pos, std::size_t count)
{
    int value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (text[pos + i] - '0');
    return value;
}

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Three numbers around the separator, in the order their values imply: a third number of 32
// or more is the year (after day and month, or after month and day when the second number
// cannot be a month); otherwise the year leads.
Ymd SeparatedDate(std::string_view text, char separator)
{
    const std::size_t first = text.find(separator);
    const std::size_t second = text.find(separator, first + 1);
    const int n1 = LeadingNumber(text, 0);
    const int n2 = LeadingNumber(text, first + 1);
    const int n3 = second == std::string_view::npos ? 0 : LeadingNumber(text, second + 1);
    if (n3 >= 32)
        return n2 <= 12 ? Ymd{n3, n2, n1} : Ymd{n3, n1, n2};
    return n2 <= 12 ? Ymd{n1, n2, n3} : Ymd{n1, n3, n2};
}

// YYYYMMDD or YYMMDD; nothing for other digit runs. A six-digit text whose middle pair is no
// month or whose last pair is no day is in no notation the hosts write, so it is no date
// rather than a guess at a day-year-month order.
bool DigitDate(std::string_view text, Ymd& out)
{
    std::size_t digits = 0;
    while (digits < text.size() && IsAsciiDigit(text[digits]))
        ++digits;
    if (digits == 8) {
        out = {DigitsAt(text, 0, 4), DigitsAt(text, 4, 2), DigitsAt(text, 6, 2)};
        return true;
    }
    if (digits == 6) {
        out = {DigitsAt(text, 0, 2), DigitsAt(text, 2, 2), DigitsAt(text, 4, 2)};
        return out.month <= 12 && out.day <= 31;
    }
    return false;
}

} // namespace

bool DateTime::ParseDateText(const char* text)
{
    if (!text)
        return false;
    return ParseDateText(std::string_view(text));
}

bool DateTime::ParseDateText(std::string_view text)
{
    text = UpToNul(text);
    const char separator = text.find('-') != std::string_view::npos   ? '-'
                           : text.find('/') != std::string_view::npos ? '/'
                                                                      : '\0';
    Ymd d;
    if (separator != '\0') {
        d = SeparatedDate(text, separator);
    } else if (!DigitDate(text, d)) {
        SetNoDate();
        return false;
    }
    if (d.day == 0)
        d.day = 1;
    if (d.month == 0)
        return false;
    return SetCalendarDate(d.day, d.month, FullYear(d.year));
}

bool DateTime::ParseDayMonthNameYear(std::string_view text)
{
    Scanner s(text);
    int day = 0;
    if (!s.Number(day) || day < 1 || day > 31 || !s.SkipRun(" -"))
        return false;
    const int month = MonthIn(kShortMonths, s.Letters());
    int year = 0;
    if (month == 0 || !s.SkipRun(" -") || !s.Number(year))
        return false;
    const TDate date(day, month, FullYear(year));
    return date.IsValid() && SetCalendarDate(day, month, FullYear(year));
}

bool DateTime::ParseMonthNameDayYear(std::string_view text)
{
    Scanner s(text);
    const std::string_view name = s.Letters();
    if (name.empty() || name.size() > kMaxMonthNameLetters)
        return false;
    int month = MonthIn(kLongMonths, name);
    if (month == 0)
        month = MonthIn(kShortMonths, name);
    int day = 0;
    if (month == 0 || !s.SkipRun(" ") || !s.Number(day) || day < 1 || day > 31)
        return false;
    if (s.Peek() == ',') {
        s.Skip();
        s.SkipRun(" ");
    } else if (s.Peek() == ' ') {
        s.Skip();
    } else {
        return false;
    }
    int year = 0;
    if (!s.Number(year))
        return false;
    const TDate date(day, month, FullYear(year));
    return date.IsValid() && SetCalendarDate(day, month, FullYear(year));
}

bool DateTime::ParseMonthDayYear(std::string_view text)
{
    Scanner s(text);
    int month = 0;
    int day = 0;
    if (!s.Number(month) || month < 1 || month > 12 || !(s.Peek() == '/' || s.Peek() == '-'))
        return false;
    s.Skip();
    if (!s.Number(day) || day < 1 || day > 31 || !(s.Peek() == '/' || s.Peek() == '-'))
        return false;
    s.Skip();
    // The year is read as a number like atoi reads it: leading blanks, then digits, and
    // whatever follows them is ignored. Without a digit there is no year, so no date.
    s.SkipRun(" ");
    int year = 0;
    if (!s.Number(year))
        return false;
    const TDate date(day, month, FullYear(year));
    return date.IsValid() && SetCalendarDate(day, month, FullYear(year));
}
