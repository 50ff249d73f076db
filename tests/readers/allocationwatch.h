#pragma once
// AllocationWatch: the largest single allocation made through operator new while a watch is
// alive, so that the hostile-input tests can check that no input makes a reader allocate
// beyond what the input's size explains. The readers test program replaces the global
// operator new and delete for this (allocationwatch.cpp); nothing else changes.

#include <cstddef>

class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The largest single allocation since the watch began.
    std::size_t Largest() const;
};
