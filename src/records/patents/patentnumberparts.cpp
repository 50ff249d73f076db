#include "records/patents/patentnumberparts.h"

#include "platform/text.h"

#include <cstddef>
#include <utility>

namespace {

int DigitsValue(const std::string& s, std::size_t count)
{
    int value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value * 10 + (s[i] - '0');
    return value;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Numbers carry the publication year in front in some offices' forms: WO yyyy or yy, the US
// pre-grant publications yyyy (or the Delphion style yy counted from 1980).
void SplitOffYear(PatentNumberParts& p)
{
    std::string& n = p.number;
    if (n.empty() || !IsAsciiDigit(n[0]))
        return; // a design number carries no year
    auto take = [&](std::size_t digits, int year) {
        p.year = year;
        n.erase(0, digits);
    };
    const bool fourDigitYear = StartsWith(n, "19") || StartsWith(n, "20");
    if (p.country == "WO") {
        if (fourDigitYear && n.size() >= 5)
            take(4, DigitsValue(n, 4));
        else if (n.size() >= 3) {
            const int yy = DigitsValue(n, 2);
            take(2, yy <= 50 ? 2000 + yy : 1900 + yy);
        }
    } else if (p.country == "US" && StartsWith(p.kind, "A1")) {
        if (StartsWith(n, "20") && n.size() != 8 && n.size() >= 5)
            take(4, DigitsValue(n, 4));
        else if (n.size() >= 2) // a one-digit number has no two-digit year to take off
            take(2, 1980 + DigitsValue(n, 2));
    } else if (p.country == "US" && p.kind.empty()) {
        if (StartsWith(n, "20") && n.size() >= 8)
            take(4, DigitsValue(n, 4));
    }
}

} // namespace

bool ParsePatentNumber(const std::string& text, PatentNumberParts& out)
{
    const std::size_t size = text.size();
    if (size < 5)
        return false;
    if (!IsAsciiAlpha(text[0]) || !IsAsciiAlpha(text[1]))
        return false;

    PatentNumberParts p;
    p.country = {ToAsciiUpper(text[0]), ToAsciiUpper(text[1])};

    std::size_t i = 2;
    while (i < size && IsWhiteSpace(text[i]))
        ++i;
    if (i == size)
        return false;

    const std::size_t numberStart = i;
    if (text[i] == 'D')
        ++i;
    while (i < size && IsAsciiDigit(text[i]))
        ++i;
    if (i == numberStart)
        return false;
    p.number = text.substr(numberStart, i - numberStart);
    const std::size_t numberEnd = i;

    std::size_t tab = std::string::npos;
    while (i < size && IsWhiteSpace(text[i])) {
        if (text[i] == '\t' && tab == std::string::npos)
            tab = i;
        ++i;
    }

    std::size_t end = numberEnd;
    if (i < size && (ToAsciiUpper(text[i]) == 'A' || ToAsciiUpper(text[i]) == 'B')) {
        const auto endsWord = [&](std::size_t j) { return j >= size || IsWhiteSpace(text[j]); };
        std::size_t kindLength = 0;
        if (endsWord(i + 1))
            kindLength = 1;
        else if (IsAsciiDigit(text[i + 1]) && endsWord(i + 2))
            kindLength = 2;
        p.kind = text.substr(i, kindLength);
        // A tab between number and kind ends the patent text there: what follows is another
        // column of the line.
        if (tab != std::string::npos)
            end = tab;
        else if (kindLength > 0)
            end = i + kindLength;
    }
    p.end = static_cast<int>(end);

    SplitOffYear(p);
    p.text = text.substr(0, end);
    out = std::move(p);
    return true;
}
