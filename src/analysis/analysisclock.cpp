/*
 * Answers today's date from one replaceable function held for the whole program; while that
 * function is empty, the platform's local date is used.
 */
#include "analysis/analysisclock.h"

#include <utility>

namespace {

AnalysisClockFn& ClockSource()
{
    // Built on first use, so a clock set during another file's static initialisation still finds
    // it constructed.
    static AnalysisClockFn source;
    return source;
}

} // namespace

TDate AnalysisToday()
{
    const AnalysisClockFn& source = ClockSource();
    return source ? source() : TDate::Today();
}

DateTime AnalysisDate()
{
    DateTime date = DateTime::Undated();
    const TDate today = AnalysisToday();
    date.SetDateFrom(&today);
    return date;
}

AnalysisClockFn SetAnalysisClock(AnalysisClockFn source)
{
    return std::exchange(ClockSource(), std::move(source));
}

ScopedAnalysisClock::ScopedAnalysisClock(const TDate& today)
    : previous_(SetAnalysisClock([today] { return today; }))
{
}

ScopedAnalysisClock::~ScopedAnalysisClock()
{
    SetAnalysisClock(std::move(previous_));
}
