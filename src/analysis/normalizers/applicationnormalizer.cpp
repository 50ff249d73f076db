#include "analysis/normalizers/applicationnormalizer.h"

#include "analysis/generic/boundedtext.h"

#include <optional>
#include <string_view>

namespace {

// Where the country, the year and the serial of an application number lie in its text.
struct ApplicationLayout {
    std::string_view country;
    std::string_view year;
    std::size_t serialStart = 0;
};

// "1998US-123456", "98US-0123456", "1998EPA12345": the character after the country is a
// dash or a letter of the host's own (EPA for the EP office's applications).
std::optional<ApplicationLayout> ReadYearFirst(std::string_view text)
{
    if (!IsAsciiDigit(CharAt(text, 1)))
        return std::nullopt;
    std::size_t yearLength = 2;
    if (IsAsciiDigit(CharAt(text, 2))) {
        if (!IsAsciiDigit(CharAt(text, 3)))
            return std::nullopt; // a 3-digit year
        yearLength = 4;
    }
    const std::size_t country = yearLength;
    if (!IsAsciiUpper(CharAt(text, country)) || !IsAsciiUpper(CharAt(text, country + 1)))
        return std::nullopt;
    const char after = CharAt(text, country + 2);
    if (after != '-' && !IsAsciiUpper(after))
        return std::nullopt;
    return ApplicationLayout{text.substr(country, 2), text.substr(0, yearLength), country + 3};
}

// "US 1998-012345", "US98-1234567X".
std::optional<ApplicationLayout> ReadCountryFirst(std::string_view text)
{
    if (!IsAsciiUpper(CharAt(text, 0)) || !IsAsciiUpper(CharAt(text, 1)))
        return std::nullopt;
    const std::size_t year = CharAt(text, 2) == ' ' ? 3 : 2;
    if (!IsAsciiDigit(CharAt(text, year)) || !IsAsciiDigit(CharAt(text, year + 1)))
        return std::nullopt;
    std::size_t yearLength = 2;
    if (IsAsciiDigit(CharAt(text, year + 2))) {
        if (!IsAsciiDigit(CharAt(text, year + 3)))
            return std::nullopt; // a 3-digit year
        yearLength = 4;
    }
    if (CharAt(text, year + yearLength) != '-')
        return std::nullopt;
    return ApplicationLayout{text.substr(0, 2), text.substr(year, yearLength),
                             year + yearLength + 1};
}

// The serial from start: two letters or digits, then digits up to the first other character,
// which ends it. Its leading letters stay; the dashes and zeros after them go. Nothing when
// the text is too short or nothing but those dashes and zeros follows the letters.
std::optional<std::string> ReadSerial(std::string_view text, std::size_t start)
{
    if (start + 3 > text.size())
        return std::nullopt;
    const char first = text[start];
    const char second = text[start + 1];
    if (!IsAsciiLetterOrDigit(first) || !IsAsciiLetterOrDigit(second))
        return std::nullopt;
    std::size_t end = start + 2;
    while (end < text.size() && IsAsciiDigit(text[end]))
        ++end;

    const std::size_t letters = IsAsciiAlpha(first) ? (IsAsciiAlpha(second) ? 2 : 1) : 0;
    std::size_t digits = start + letters;
    while (digits < end && text[digits] == '-')
        ++digits;
    while (digits < end && text[digits] == '0')
        ++digits;
    if (digits == end)
        return std::nullopt;

    std::string serial(text.substr(start, letters));
    serial.append(text.substr(digits, end - digits));
    return serial;
}

std::string JoinNumber(std::string_view country, std::string_view year, std::string_view serial)
{
    std::string result;
    result.reserve(country.size() + year.size() + serial.size() + 2);
    result.append(country).append(1, ' ').append(year).append(1, '-').append(serial);
    return result;
}

// The serial of a priority number: the letters right after the first dash, then the text
// behind the dashes and zeros that follow them, to the end. Nothing when only dashes and
// zeros follow the letters.
std::optional<std::string> ReadPrioritySerial(std::string_view text, std::size_t dash)
{
    std::size_t pos = dash + 1;
    while (pos < text.size() && IsAsciiAlpha(text[pos]))
        ++pos;
    std::string serial(text.substr(dash + 1, pos - dash - 1));
    while (pos < text.size() && text[pos] == '-')
        ++pos;
    while (pos < text.size() && text[pos] == '0')
        ++pos;
    if (pos == text.size())
        return std::nullopt;
    serial.append(text.substr(pos));
    return serial;
}

} // namespace

bool NormalizeApplicationNumber(std::string& number)
{
    const std::string_view text(number);
    if (text.size() < 8)
        return false;
    const std::optional<ApplicationLayout> layout =
        IsAsciiDigit(text[0]) ? ReadYearFirst(text) : ReadCountryFirst(text);
    if (!layout)
        return false;
    const std::optional<std::string> serial = ReadSerial(text, layout->serialStart);
    if (!serial)
        return false;
    number = JoinNumber(layout->country, layout->year, *serial);
    return true;
}

bool NormalizePriorityNumber(std::string& number)
{
    const std::string_view text(number);
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash + 1 == text.size())
        return false;
    const std::optional<std::string> serial = ReadPrioritySerial(text, dash);
    if (!serial)
        return false;

    std::string_view country;
    std::string_view year;
    if (IsAsciiDigit(text[0]) && text.size() > 6) {
        const std::size_t yearLength = IsAsciiDigit(text[3]) ? 4 : 2;
        year = text.substr(0, yearLength);
        country = text.substr(yearLength, 2);
    } else {
        // A text too short for the country and the year its shape announces is no priority
        // number; reading on would pass its end.
        const std::size_t start = CharAt(text, 2) == ' ' ? 3 : 2;
        const std::size_t lengthProbe = start + 2;
        if (lengthProbe >= text.size())
            return false;
        const std::size_t yearLength = IsAsciiDigit(text[lengthProbe]) ? 4 : 2;
        if (start + yearLength > text.size())
            return false;
        country = text.substr(0, 2);
        year = text.substr(start, yearLength);
    }
    number = JoinNumber(country, year, *serial);
    return true;
}
