/*
 * Cuts the text into a two-character country and the rest, trims both and joins them with one
 * blank. The number is assigned only after the last check, so a refusal leaves it alone.
 */
#include "analysis/normalizers/patentnormalizer.h"

#include "platform/text.h"

#include <string_view>

namespace {

// Only the blank character: a tab or line break is part of what the host wrote.
std::string_view StripBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

bool NormalizePatentNumber(std::string& number)
{
    if (number.size() < 3)
        return false;
    const std::string_view text(number);
    const std::string_view country = StripBlanks(text.substr(0, 2));
    std::string_view rest = StripBlanks(text.substr(2));
    if (country.empty() || rest.empty())
        return false;

    // Dashes go first, then zeros: "-0123456" is cut at 2, leaving "123456"; npos means that
    // nothing else was there.
    std::size_t skip = rest.find_first_not_of('-');
    if (skip != std::string_view::npos)
        skip = rest.find_first_not_of('0', skip);
    if (skip == std::string_view::npos)
        return false;
    rest.remove_prefix(skip);
    if (!IsAsciiDigit(rest.back()))
        return false;

    // Both country and rest are views into number, so the result is built apart before number is
    // overwritten.
    std::string result;
    result.reserve(country.size() + 1 + rest.size());
    result.append(country).append(1, ' ').append(rest);
    number = std::move(result);
    return true;
}
