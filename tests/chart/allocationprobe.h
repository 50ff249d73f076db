#pragma once
// Watches the sizes of the allocations made on this thread while a probe lives, so that the
// hostile-input tests can show that no reader allocates more than its input could justify.
// The chart model's test executable replaces the global operator new for this
// (allocationprobe.cpp); it only counts and forwards to malloc.

#include <cstddef>

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest single allocation since the probe was made.
    std::size_t Largest() const;
};
