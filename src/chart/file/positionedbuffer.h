#pragma once
// PositionedBuffer: an output buffer in memory whose positions are those the bytes will have
// in the chart file, from a base offset on. An object is written here before it is placed, so
// that the container knows its size before choosing its place, and the offsets the object
// takes of itself while being written (a picture's inline bytes, a row's stored cells) are
// already the offsets of the file.

#include <cstdint>
#include <streambuf>
#include <string>

class PositionedBuffer : public std::streambuf {
public:
    explicit PositionedBuffer(std::int64_t base) : base_(base) {}

    const std::string& Bytes() const { return bytes_; }
    std::int64_t Base() const { return base_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    // Only positions between the base and the end of what was written can be reached.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::int64_t base_;
    std::string bytes_;
    std::size_t put_ = 0;
};
