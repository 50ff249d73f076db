#include "chart/file/positionedbuffer.h"

PositionedBuffer::int_type PositionedBuffer::overflow(int_type ch)
{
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
    if (put_ == bytes_.size())
        bytes_.append(data, n);
    else
        bytes_.replace(put_, std::min(n, bytes_.size() - put_), data, n);
    put_ += n;
    return count;
}

PositionedBuffer::pos_type PositionedBuffer::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which)
{
    if ((which & std::ios_base::out) == 0)
        return pos_type(off_type(-1));
    std::int64_t target = offset;
    if (dir == std::ios_base::cur)
        target += base_ + static_cast<std::int64_t>(put_);
    else if (dir == std::ios_base::end)
        target += base_ + static_cast<std::int64_t>(bytes_.size());
    if (target < base_ || target > base_ + static_cast<std::int64_t>(bytes_.size()))
        return pos_type(off_type(-1));
    put_ = static_cast<std::size_t>(target - base_);
    return pos_type(target);
}

PositionedBuffer::pos_type PositionedBuffer::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}
