/*
 * Keeps the unread bytes as a run of count_ bytes starting at head_, and refills it from the
 * stream on demand. Each consuming method moves head_, count_ and position_ together, which keeps
 * position_ equal to the offset of the next unread byte.
 */
#include "readers/rtf/rtfinputbuffer.h"

#include <algorithm>
#include <cstring>
#include <istream>

RTFInputBuffer::RTFInputBuffer(std::istream* in, long start) : in_(in)
{
    Reposition(start);
}

// A negative offset becomes 0. The stream's state is cleared first because seekg does nothing on a
// stream that has failed.
void RTFInputBuffer::Reposition(long offset)
{
    head_ = 0;
    count_ = 0;
    exhausted_ = in_ == nullptr;
    position_ = offset < 0 ? 0 : offset;
    if (!in_)
        return;
    in_->clear();
    in_->seekg(position_);
    if (!*in_) {
        // Past the end, or a stream that cannot seek: nothing more to read from here.
        in_->clear();
        exhausted_ = true;
    }
}

bool RTFInputBuffer::Fill()
{
    if (count_ > kCapacity / 2 || exhausted_)
        return count_ > 0;
    // Moves the unread bytes to the front so the free room is one piece; the ranges may overlap,
    // hence memmove. With 1000 bytes left, 1048 are then requested.
    if (head_ > 0) {
        std::memmove(bytes_.data(), bytes_.data() + head_, count_);
        head_ = 0;
    }
    const std::size_t room = kCapacity - count_;
    in_->read(bytes_.data() + count_, static_cast<std::streamsize>(room));
    const std::streamsize got = in_->gcount();
    if (got > 0)
        count_ += static_cast<std::size_t>(got);
    // A short read means the input has ended; clearing the state keeps the stream usable for a
    // later Reposition.
    if (static_cast<std::size_t>(got < 0 ? 0 : got) < room) {
        in_->clear();
        exhausted_ = true;
    }
    return count_ > 0;
}

int RTFInputBuffer::Peek()
{
    if (count_ == 0 && !Fill())
        return kEnd;
    return static_cast<unsigned char>(bytes_[head_]);
}

int RTFInputBuffer::Get()
{
    if (count_ == 0 && !Fill())
        return kEnd;
    const int byte = static_cast<unsigned char>(bytes_[head_]);
    ++head_;
    --count_;
    ++position_;
    return byte;
}

long RTFInputBuffer::Skip(long count)
{
    long skipped = 0;
    while (skipped < count) {
        if (count_ == 0 && !Fill())
            break;
        const long step = std::min(static_cast<long>(count_), count - skipped);
        head_ += static_cast<std::size_t>(step);
        count_ -= static_cast<std::size_t>(step);
        position_ += step;
        skipped += step;
    }
    return skipped;
}

// A run longer than the buffer is appended piece by piece: when no stop byte turns up the buffer
// empties and the loop refills it. The stop byte itself stays unread.
void RTFInputBuffer::ReadUpTo(const std::array<bool, 256>& stops, std::string* out)
{
    for (;;) {
        if (count_ <= kCapacity / 2 && !Fill())
            return;
        const char* begin = bytes_.data() + head_;
        std::size_t run = 0;
        while (run < count_ && !stops[static_cast<unsigned char>(begin[run])])
            ++run;
        if (out)
            out->append(begin, run);
        head_ += run;
        count_ -= run;
        position_ += static_cast<long>(run);
        if (count_ > 0)
            return; // stopped at a stop byte
    }
}
