/*
 * Answers the current year from a replaceable function held in one static, and falls back to the
 * machine's local clock while that function is empty.
 */
#include "records/dates/currentyear.h"

#include <ctime>
#include <utility>

namespace {
// The one replaceable hook; empty means today's local date.
std::function<int()>& YearSource()
{
    static std::function<int()> source;
    return source;
}

int LocalYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 1970;
    // tm_year counts from 1900, so 101 gives 2001.
    return local.tm_year + 1900;
}
} // namespace

int CurrentYear()
{
    const std::function<int()>& source = YearSource();
    return source ? source() : LocalYear();
}

std::function<int()> SetCurrentYearSource(std::function<int()> source)
{
    return std::exchange(YearSource(), std::move(source));
}
