/*
 * Routes the global operator new and delete through malloc and free and notes the largest request
 * made on a thread while at least one AllocationProbe is alive there. The size is noted before
 * malloc runs, so a request that fails counts as well.
 */
#include "allocationprobe.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int probes = 0;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t size)
{
    if (probes > 0 && size > largest)
        largest = size;
    // malloc(0) may return null, which would pass for a failure, so zero asks for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

AllocationProbe::AllocationProbe()
{
    // Only the outermost probe resets the figure; a nested one also reports what came before it.
    if (probes++ == 0)
        largest = 0;
}

AllocationProbe::~AllocationProbe() { --probes; }

std::size_t AllocationProbe::Largest() const { return largest; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
