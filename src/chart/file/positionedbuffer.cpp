/*
 * Keeps written bytes in a string whose whole size serves as put area, while end_ remembers how
 * far writing had reached before a move back. xsputn does the storing, also for overflow, and
 * calls Reserve when room runs out. Seeks translate between file positions and indices by base_,
 * and TakeBytes ends the writing by trimming the string to what was written.
 */
#include "chart/file/positionedbuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr std::size_t kFirstRoom = 512;
}

std::size_t PositionedBuffer::Written() const
{
    return std::max(end_, PutAt());
}

void PositionedBuffer::SetPutAt(std::size_t at)
{
    // setp puts the pointer back at the start, so the position must be rebuilt from there. at may
    // not exceed the storage size.
    char* begin = storage_.data();
    setp(begin, begin + storage_.size());
    // pbump takes an int: large positions are reached in steps.
    while (at > 0) {
        const int step = static_cast<int>(std::min<std::size_t>(at, INT_MAX));
        pbump(step);
        at -= static_cast<std::size_t>(step);
    }
}

void PositionedBuffer::Reserve(std::size_t size)
{
    if (size <= storage_.size())
        return;
    // Position and extent are taken before resize, which may move the storage and leave the old
    // pointers dangling.
    const std::size_t at = PutAt();
    end_ = Written();
    storage_.resize(std::max({size, storage_.size() * 2, kFirstRoom}));
    SetPutAt(at);
}

PositionedBuffer::int_type PositionedBuffer::overflow(int_type ch)
{
    // There is no device to empty, so a call without a character simply succeeds.
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize PositionedBuffer::xsputn(const char* data, std::streamsize count)
{
    if (count <= 0)
        return 0;
    const auto n = static_cast<std::size_t>(count);
    if (static_cast<std::size_t>(epptr() - pptr()) < n)
        Reserve(PutAt() + n);
    std::memcpy(pptr(), data, n);
    const std::size_t at = PutAt() + n;
    if (n <= static_cast<std::size_t>(INT_MAX))
        pbump(static_cast<int>(n));
    else
        SetPutAt(at);
    return count;
}

PositionedBuffer::pos_type PositionedBuffer::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which)
{
    if ((which & std::ios_base::out) == 0)
        return pos_type(off_type(-1));
    const std::size_t written = Written();
    std::int64_t target = offset;
    if (dir == std::ios_base::cur)
        target += base_ + static_cast<std::int64_t>(PutAt());
    else if (dir == std::ios_base::end)
        target += base_ + static_cast<std::int64_t>(written);
    if (target < base_ || target > base_ + static_cast<std::int64_t>(written))
        return pos_type(off_type(-1));
    // Without this, moving back would lose the tail: with base 1000 and 50 bytes written, a seek
    // to 1010 puts the pointer at 10 while end_ keeps 50.
    end_ = written;
    SetPutAt(static_cast<std::size_t>(target - base_));
    return pos_type(target);
}

PositionedBuffer::pos_type PositionedBuffer::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

std::string PositionedBuffer::TakeBytes()
{
    storage_.resize(Written());
    end_ = 0;
    setp(nullptr, nullptr);
    return std::move(storage_);
}
