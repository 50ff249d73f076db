/*
 * Passes writes through to the system until an armed fault comes due, then keeps failing them with
 * the armed error until GiveSpaceBack. The write and failure counts run on across both calls.
 */
#include "chart/file/chartwritefaults.h"

#include <unistd.h>

#include <cerrno>

void ChartWriteFaults::Arm(Fault fault, int nth, int error)
{
    armed_ = true;
    fault_ = fault;
    countdown_ = nth < 1 ? 1 : nth;
    error_ = error;
}

void ChartWriteFaults::GiveSpaceBack()
{
    armed_ = false;
    full_ = false;
}

ssize_t ChartWriteFaults::Write(int fd, const void* data, std::size_t size, bool flushing)
{
    ++writes_;
    if (full_) {
        ++failures_;
        errno = error_;
        return -1;
    }
    // For Flush, writes made because the buffer is full do not use up the countdown.
    if (armed_ && (fault_ != Fault::Flush || flushing) && --countdown_ == 0) {
        armed_ = false;
        full_ = true;
        ++failures_;
        // A single byte cannot be halved, so it fails at once.
        if (fault_ == Fault::ShortWrite && size > 1)
            return ::write(fd, data, size / 2);
        errno = error_;
        return -1;
    }
    return ::write(fd, data, size);
}
