#include "records/patents/fulltextlink.h"

#include "platform/text.h"
#include "records/patents/patentlinks.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsAlnumText(const std::string& s)
{
    for (char c : s)
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c))
            return false;
    return true;
}

// Only these offices' full texts are at the services. Parts that a caller filled by hand must
// not bring markup or query syntax into an address that exports write as it stands.
bool HasFullText(const PatentNumberParts& parts)
{
    const std::string& c = parts.country;
    return (c == "US" || c == "EP" || c == "WO") && IsAlnumText(parts.number) &&
           IsAlnumText(parts.kind);
}

std::string Format(const char* format, int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The letters in front of the serial number (a design patent's "D").
std::size_t LeadingLetters(const std::string& number)
{
    std::size_t i = 0;
    while (i < number.size() && !IsAsciiDigit(number[i]))
        ++i;
    return i;
}

// A whole value of the digits, saturated so that a hostile run of digits cannot overflow.
long long DigitsValue(const std::string& digits)
{
    long long value = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c))
            break;
        value = value * 10 + (c - '0');
        if (value > 1000000000LL)
            return value;
    }
    return value;
}

// Delphion writes the year in its own form: US years counted from 1980, WO years in two
// digits with a leading "0" for the five-digit serials that were used until mid-2002.
std::string DelphionYear(const PatentNumberParts& parts)
{
    const int year = parts.year;
    if (parts.country == "US")
        return Format("%02d", year - 1980);
    if (parts.country == "WO") {
        std::string digits;
        if (year < 2002 || (year == 2002 && DigitsValue(parts.number) < 51231))
            digits = "0";
        return digits + Format("%02d", year < 2000 ? year - 1900 : year - 2000);
    }
    return Format("%04d", year); // EP
}

std::string DelphionKind(const PatentNumberParts& parts)
{
    const std::string& c = parts.country;
    const std::string& k = parts.kind;
    if (c == "US" && ((!k.empty() && k[0] == 'B') || k == "A"))
        return "__";
    if (c == "US" && k.empty() && parts.year != 0)
        return "A1";
    if (c == "EP" && k.empty())
        return "A1";
    if (c == "EP" && k.size() == 1)
        return k + "1";
    if (c == "WO" && k.size() <= 1)
        return "A1";
    std::string padded = k.substr(0, 2);
    padded.resize(2, '_');
    return padded;
}

} // namespace

bool BuildMicroPatentLink(std::string& url, const PatentNumberParts& parts,
                          const std::string& base)
{
    url.clear();
    if (!HasFullText(parts))
        return false;
    url = base + "/cgi-bin/patlink.pl?patnum=" + parts.country;
    std::size_t length = parts.number.size();
    if (parts.year != 0) {
        const std::string year = Format("%4d", parts.year);
        url += year;
        length += year.size();
    }
    const std::size_t letters = LeadingLetters(parts.number);
    url.append(parts.number, 0, letters);
    if (length < 7)
        url.append(7 - length, '0');
    url.append(parts.number, letters);
    url += parts.kind;
    return true;
}

bool BuildDelphionLink(std::string& url, const PatentNumberParts& parts, const std::string& base)
{
    url.clear();
    if (!HasFullText(parts))
        return false;
    url = base + "/details?pn=" + parts.country;
    std::size_t length = parts.number.size();
    if (parts.year != 0) {
        const std::string year = DelphionYear(parts);
        url += year;
        length += year.size();
    }
    const std::size_t letters = LeadingLetters(parts.number);
    url.append(parts.number, 0, letters);
    std::size_t digits = letters;
    while (length > 8 && digits < parts.number.size() && parts.number[digits] == '0') {
        ++digits;
        --length;
    }
    if (length < 8)
        url.append(8 - length, '0');
    url.append(parts.number, digits);
    url += DelphionKind(parts);
    return true;
}

bool BuildFullTextLink(std::string& url, const PatentNumberParts& parts, const char* service)
{
    bool microPatent;
    if (service && std::strcmp(service, "MICROPAT") == 0)
        microPatent = true;
    else if (service && std::strcmp(service, "DELPHION") == 0)
        microPatent = false;
    else
        microPatent = IsLinkToMicroPatent();
    if (microPatent)
        return BuildMicroPatentLink(url, parts, MicroPatentBase());
    return BuildDelphionLink(url, parts, DelphionBase());
}
