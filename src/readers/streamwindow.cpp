/*
 * Buffers a stream so that callers can look ahead and step back without reading it again. The
 * unread bytes lie between head_ and count_, and position_ is the stream offset of the byte at
 * head_, so the two advance together. Peeks and skips that run out of buffered bytes go through
 * Fill, the one place that reads the stream.
 */
#include "readers/streamwindow.h"

#include "readers/readertext.h"

#include <algorithm>
#include <cstring>
#include <istream>

namespace {
constexpr std::size_t kBlock = 64 * 1024;
} // namespace

StreamWindow::StreamWindow(std::istream* in) : in_(in)
{
    if (!in_)
        return;
    in_->clear();
    in_->seekg(0, std::ios::end);
    const std::streamoff end = in_->tellg();
    // tellg gives -1 when it fails, so a stream that cannot be measured counts as empty.
    size_ = end > 0 ? static_cast<std::int64_t>(end) : 0;
    in_->clear();
    in_->seekg(0);
}

void StreamWindow::Seek(std::int64_t offset)
{
    offset = std::clamp<std::int64_t>(offset, 0, size_);
    const std::int64_t windowStart = position_ - static_cast<std::int64_t>(head_);
    // With head_ 10, count_ 50 and position_ 110 the window covers offsets 100 to 150. The upper
    // bound is included: there head_ equals count_, and the stream already stands at the next byte
    // to read.
    if (offset >= windowStart && offset <= windowStart + static_cast<std::int64_t>(count_)) {
        head_ = static_cast<std::size_t>(offset - windowStart);
        position_ = offset;
        return;
    }
    head_ = 0;
    count_ = 0;
    position_ = offset;
    exhausted_ = false;
    if (in_) {
        // A read that met the end leaves the fail bit set, and seekg would then do nothing.
        in_->clear();
        in_->seekg(static_cast<std::streamoff>(offset));
    }
}

int StreamWindow::PeekBeyond(std::size_t distance)
{
    if (!Fill(distance + 1))
        return kEnd;
    return static_cast<unsigned char>(buffer_[head_ + distance]);
}

void StreamWindow::Skip(std::size_t count)
{
    while (count > 0) {
        if (head_ == count_ && !Fill(1))
            return;
        const std::size_t step = std::min(count, count_ - head_);
        head_ += step;
        position_ += static_cast<std::int64_t>(step);
        count -= step;
    }
}

bool StreamWindow::Fill(std::size_t need)
{
    while (count_ - head_ < need) {
        if (exhausted_ || !in_)
            return false;
        // Bytes before head_ are consumed: move the rest to the front, and grow only when one
        // look-ahead asks for more than the buffer holds.
        if (head_ > 0 && count_ + kBlock > buffer_.size()) {
            // The two ranges may overlap, which memcpy does not allow.
            std::memmove(buffer_.data(), buffer_.data() + head_, count_ - head_);
            count_ -= head_;
            head_ = 0;
        }
        if (buffer_.size() < count_ + kBlock)
            buffer_.resize(std::max(buffer_.size() * 2, count_ + kBlock));
        in_->read(buffer_.data() + count_, static_cast<std::streamsize>(buffer_.size() - count_));
        // A short read at the end sets the fail bit yet still delivers bytes, so the count
        // decides, not the stream's state.
        const std::streamsize got = in_->gcount();
        if (got <= 0) {
            exhausted_ = true;
            return false;
        }
        count_ += static_cast<std::size_t>(got);
    }
    return true;
}

bool StreamWindow::SkipUtf8ByteOrderMark()
{
    // Nothing is consumed until the whole mark has matched.
    for (std::size_t i = 0; i < kUtf8ByteOrderMark.size(); ++i)
        if (PeekAt(i) != static_cast<unsigned char>(kUtf8ByteOrderMark[i]))
            return false;
    Skip(kUtf8ByteOrderMark.size());
    return true;
}
