#pragma once
// Test helper: runs a test under a fixed time zone (TZ), restoring the previous one after.

#include "scopedenv.h"

#include <ctime>
#include <optional>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : zone_(std::in_place, "TZ", zone) { ::tzset(); }
    // The old zone is put back before the C library reads it again.
    ~ScopedTimeZone()
    {
        zone_.reset();
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> zone_;
};
