/*
 * Replaces the global operator new and delete with malloc and free and, while at least one
 * AllocationWatch is alive, records the largest size requested in a single call. The watches share
 * one maximum, which a new watch sets back to zero.
 */
#include "allocationwatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> watches{0};
std::atomic<std::size_t> largest{0};

void Note(std::size_t size)
{
    if (watches.load(std::memory_order_relaxed) == 0)
        return;
    std::size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the stored size is at least as large:
    // with 100 stored, a request of 80 changes nothing.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t size)
{
    Note(size);
    // malloc(0) may return null, which would pass for exhausted memory, so zero becomes one byte.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

AllocationWatch::AllocationWatch()
{
    largest.store(0);
    ++watches;
}

AllocationWatch::~AllocationWatch()
{
    --watches;
}

std::size_t AllocationWatch::Largest() const
{
    return largest.load();
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    Note(size);
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    Note(size);
    return std::malloc(size ? size : 1);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
