#pragma once
// The one clock of the analysis. Steps that need today's date (as the upper bound of an
// "earliest date" search, for instance) read it here and never from the system, so that
// tests can fix the day and stay repeatable.

#include "platform/dates.h"
#include "records/dates/datetime.h"

#include <functional>

using AnalysisClockFn = std::function<TDate()>;

// Today's local date, or what the installed source answers.
TDate AnalysisToday();
// AnalysisToday() as a DateTime without time.
DateTime AnalysisDate();

// Replaces the source of AnalysisToday; an empty function restores today's local date.
// Returns the previous source (empty when it was today's local date).
AnalysisClockFn SetAnalysisClock(AnalysisClockFn source);

// Fixes the analysis clock to one day for its lifetime, then puts the previous source back.
class ScopedAnalysisClock {
public:
    explicit ScopedAnalysisClock(const TDate& today);
    ~ScopedAnalysisClock();
    ScopedAnalysisClock(const ScopedAnalysisClock&) = delete;
    ScopedAnalysisClock& operator=(const ScopedAnalysisClock&) = delete;

private:
    AnalysisClockFn previous_;
};
