#pragma once
// StreamWindow: the tabular readers' window on their input stream. The CSV and HTML table
// readers read cell by cell and token by token, look ahead some way without consuming, put
// the input back to where a cell or a tag began, and seek to a record's offset. The window
// reads the stream in large blocks and keeps what it read since the last consumed byte, so
// that looking ahead and going back inside the window cost no stream access, and it knows the
// stream offset of every byte. It holds at most what one look-ahead asks for beyond a block:
// never more than the input's size.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

class StreamWindow {
public:
    static constexpr int kEnd = -1; // Peek, PeekAt and Get at the end of input

    // in is not owned and may be null (an empty input). Clears the stream's error state,
    // measures it and starts at offset 0.
    explicit StreamWindow(std::istream* in);

    // The stream's length in bytes, as measured when the window was made.
    std::int64_t Size() const { return size_; }
    // Stream offset of the next unread byte.
    std::int64_t Position() const { return position_; }
    // Goes on at offset (clamped to 0..Size()); inside the window nothing is read again.
    void Seek(std::int64_t offset);

    // The next byte (0..255) without consuming it; kEnd at the end of input.
    int Peek()
    {
        if (head_ < count_)
            return static_cast<unsigned char>(buffer_[head_]);
        return PeekBeyond(0);
    }
    // The byte distance bytes after the next one, without consuming; kEnd past the end.
    int PeekAt(std::size_t distance)
    {
        if (distance < count_ - head_)
            return static_cast<unsigned char>(buffer_[head_ + distance]);
        return PeekBeyond(distance);
    }
    // The next byte, consumed; kEnd at the end of input.
    int Get()
    {
        const int c = Peek();
        if (c != kEnd) {
            ++head_;
            ++position_;
        }
        return c;
    }
    // Consumes up to count bytes (fewer at the end of input).
    void Skip(std::size_t count);
    // The bytes read but not yet consumed, reading more when there are none; empty at the end
    // of input. Valid until the next call that reads or seeks. Lets the readers scan a run of
    // plain bytes at once and then Skip it.
    std::string_view Available()
    {
        if (head_ == count_ && !Fill(1))
            return {};
        return std::string_view(buffer_.data() + head_, count_ - head_);
    }
    bool AtEnd() { return Peek() == kEnd; }
    // Consumes a UTF-8 byte-order mark at the position; whether there was one.
    bool SkipUtf8ByteOrderMark();

private:
    int PeekBeyond(std::size_t distance);
    // Makes at least need bytes from head_ available where the input has them; false when
    // fewer are there.
    bool Fill(std::size_t need);

    std::istream* in_;
    std::vector<char> buffer_;
    std::size_t head_ = 0;  // index of the next unread byte
    std::size_t count_ = 0; // bytes buffered (from index 0)
    std::int64_t position_ = 0;
    std::int64_t size_ = 0;
    bool exhausted_ = false; // the stream gave no more bytes
};
