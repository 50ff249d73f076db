/*
 * Fills a format in one pass from left to right: plain text is copied, ParseConversion reads each
 * conversion, ArgumentText turns the next value into text, and AppendPadded brings it to the
 * width. The type held in the value decides how it is read; the letter only affects how it looks.
 * A conversion left as written uses up no value, so later ones still get theirs in order.
 */
#include "records/messageformat.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace {

constexpr int kMaxWidth = 1024;

struct Conversion {
    bool left = false;     // '-'
    bool zero = false;     // '0'
    bool plus = false;     // '+'
    bool space = false;    // ' '
    int width = 0;
    int precision = -1;    // -1: none
    char letter = 0;
    std::size_t end = 0;   // index just past the conversion in the format
};

// Reads a decimal number at format[i], at most kMaxWidth.
int ReadCount(std::string_view format, std::size_t& i)
{
    int n = 0;
    while (i < format.size() && IsAsciiDigit(format[i])) {
        // Clamping at each digit keeps the product small: "99999" goes 9, 99, 999, 1024, 1024.
        n = std::min(n * 10 + (format[i] - '0'), kMaxWidth);
        ++i;
    }
    return n;
}

// Parses the conversion that starts with the '%' at format[start]; letter stays 0 when the
// text there is not a conversion we fill.
Conversion ParseConversion(std::string_view format, std::size_t start)
{
    Conversion c;
    std::size_t i = start + 1;
    for (; i < format.size(); ++i) {
        char f = format[i];
        if (f == '-') c.left = true;
        else if (f == '0') c.zero = true;
        else if (f == '+') c.plus = true;
        else if (f == ' ') c.space = true;
        else if (f != '#') break;
    }
    c.width = ReadCount(format, i);
    // A dot without digits means precision 0, so "%.s" yields an empty text.
    if (i < format.size() && format[i] == '.') {
        ++i;
        c.precision = ReadCount(format, i);
    }
    // Length letters have no effect, because integers are held as long long whatever the format
    // says.
    while (i < format.size() && std::string_view("hlzjtL").find(format[i]) != std::string_view::npos)
        ++i;
    if (i < format.size() && std::string_view("diuxXcs").find(format[i]) != std::string_view::npos)
        c.letter = format[i++];
    c.end = i;
    return c;
}

std::string IntegerText(long long value, const Conversion& c)
{
    bool hex = c.letter == 'x' || c.letter == 'X';
    bool isUnsigned = hex || c.letter == 'u';
    char buffer[32];
    std::to_chars_result r;
    bool negative = false;
    if (isUnsigned) {
        // A negative value appears as its two's complement: -1 under "%x" gives ffffffffffffffff.
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(value),
                          hex ? 16 : 10);
    } else {
        negative = value < 0;
        // Negating as unsigned also works for the smallest long long, whose magnitude has no
        // signed form.
        unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
        r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    }
    std::string digits(buffer, r.ptr);
    if (c.letter == 'X')
        std::transform(digits.begin(), digits.end(), digits.begin(),
                       [](char d) { return d >= 'a' && d <= 'f' ? char(d - 'a' + 'A') : d; });
    if (c.precision >= 0 && static_cast<int>(digits.size()) < c.precision)
        digits.insert(0, c.precision - digits.size(), '0');
    std::string sign;
    if (negative)
        sign = "-";
    else if (!isUnsigned && c.plus)
        sign = "+";
    else if (!isUnsigned && c.space)
        sign = " ";
    int padding = c.width - static_cast<int>(sign.size() + digits.size());
    // Zeros go between sign and digits: "%05d" with -42 leaves 5 - 3 = 2 places and gives "-0042".
    // With a '-' flag or a precision this is skipped, and AppendPadded fills with blanks instead.
    if (padding > 0 && c.zero && !c.left && c.precision < 0)
        digits.insert(0, padding, '0');
    return sign + digits;
}

std::string ArgumentText(const MessageArg& arg, const Conversion& c)
{
    if (const std::string* text = std::get_if<std::string>(&arg)) {
        if (c.letter == 's' && c.precision >= 0)
            return text->substr(0, c.precision);
        return *text;
    }
    long long value = std::get<long long>(arg);
    if (c.letter == 'c')
        return std::string(1, static_cast<char>(value));
    if (c.letter == 's') {
        // Under "%s" a precision limits text length, so it is dropped here rather than becoming a
        // minimum number of digits.
        Conversion decimal = c;
        decimal.letter = 'd';
        decimal.precision = -1;
        return IntegerText(value, decimal);
    }
    return IntegerText(value, c);
}

void AppendPadded(std::string& out, const std::string& text, const Conversion& c)
{
    // Width counts bytes. A number already filled with zeros has reached it and gets no blanks.
    int padding = c.width - static_cast<int>(text.size());
    if (padding > 0 && !c.left)
        out.append(padding, ' ');
    out += text;
    if (padding > 0 && c.left)
        out.append(padding, ' ');
}

} // namespace

std::string FormatMessageText(std::string_view format, const std::vector<MessageArg>& args)
{
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        if (ch != '%') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        Conversion c = ParseConversion(format, i);
        if (c.letter == 0 || next >= args.size()) {
            out.append(format.substr(i, c.end - i));
        } else {
            AppendPadded(out, ArgumentText(args[next++], c), c);
        }
        // The end lies at least one past the '%', so even a lone '%' at the end of the format
        // moves the loop on.
        i = c.end;
    }
    return out;
}

std::string FormatCounts(std::string_view format, long long first, long long second)
{
    return FormatMessageText(format, {first, second});
}
