/*
 * Checks an IPC code from left to right, one level at a time, and accepts it where it ends after a
 * whole level. The text is changed only once all checks have passed, so a refused code comes back
 * as it was.
 */
#include "analysis/normalizers/ipcnormalizer.h"

#include "analysis/generic/boundedtext.h"

namespace {

constexpr std::size_t kSubclassEnd = 4; // "A01B"
constexpr std::size_t kGroupDigits = 3;
constexpr std::size_t kMinSubgroupDigits = 2;
constexpr std::size_t kMaxSubgroupDigits = 5;

bool AreDigits(const std::string& text, std::size_t start, std::size_t count)
{
    for (std::size_t i = start; i < start + count; ++i)
        if (!IsAsciiDigit(CharAt(text, i)))
            return false;
    return true;
}

bool IsSubgroupSeparator(char c)
{
    return c == '-' || c == '/' || c == ':';
}

} // namespace

bool NormalizeIpcCode(std::string& code)
{
    const std::size_t n = code.size();
    if (n == 0 || !IsAsciiAlpha(code[0]))
        return false;
    if (n == 1)
        return true;
    if (n == 2 || !AreDigits(code, 1, 2))
        return false;
    if (n == 3)
        return true;
    if (!IsAsciiAlpha(code[3]))
        return false;
    if (n == kSubclassEnd)
        return true;

    // A dash already there moves the group one place on: it starts at 4 in "A01B123" and at 5 in
    // "A01B-123".
    const bool dash = code[kSubclassEnd] == '-';
    const std::size_t group = dash ? kSubclassEnd + 1 : kSubclassEnd;
    if (n < group + kGroupDigits || !AreDigits(code, group, kGroupDigits))
        return false;
    const std::size_t groupEnd = group + kGroupDigits;
    if (n > groupEnd) {
        const std::size_t subgroup = groupEnd + 1;
        if (n < subgroup + kMinSubgroupDigits || !IsSubgroupSeparator(code[groupEnd]) ||
            !AreDigits(code, subgroup, kMinSubgroupDigits))
            return false;
        // Two subgroup digits are certain here; up to three more are taken, so "A01B123/4567890"
        // is cut to "A01B123/45678".
        std::size_t end = subgroup + kMinSubgroupDigits;
        while (end < n && end < subgroup + kMaxSubgroupDigits && IsAsciiDigit(code[end]))
            ++end;
        code.erase(end);
    }
    // Inserted last, since the positions above count in the text without it.
    if (!dash)
        code.insert(kSubclassEnd, 1, '-');
    return true;
}
