#pragma once
// PositionedBuffer: an output buffer in memory whose positions are those the bytes will have
// in the chart file, from a base offset on. An object is written here before it is placed, so
// that the container knows its size before choosing its place, and the offsets the object
// takes of itself while being written (a picture's inline bytes, a row's stored cells) are
// already the offsets of the file.
//
// The bytes are written straight into the stream buffer's put area, which grows by doubling:
// a stored object is many small fields, and each one must cost a copy, not a call that
// resizes a string.

#include <cstdint>
#include <streambuf>
#include <string>

class PositionedBuffer : public std::streambuf {
public:
    explicit PositionedBuffer(std::int64_t base) : base_(base) {}

    // The bytes written (up to the furthest position reached), taken out of the buffer.
    std::string TakeBytes();
    std::int64_t Base() const { return base_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    // Only positions between the base and the end of what was written can be reached.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::size_t PutAt() const { return static_cast<std::size_t>(pptr() - pbase()); }
    std::size_t Written() const;
    // Makes room for at least size bytes in all, keeping the put position.
    void Reserve(std::size_t size);
    void SetPutAt(std::size_t at);

    std::int64_t base_;
    std::string storage_; // the put area; its size is the room, not what was written
    std::size_t end_ = 0; // the furthest position written before the put pointer last moved back
};
