#pragma once
// RTFInputBuffer: the RTF texter's window on its input stream. It reads the stream in blocks
// into a 2048-byte buffer, topped up only when 1024 bytes or fewer are left, so that an RTF
// file of any size is read with a small fixed amount of memory, and it knows the stream
// offset of the next unread byte at all times (the offsets of the texter's items).
//
// Bytes are handed out exactly as stored: the texter decides what a byte means, so picture
// data in binary form passes unchanged.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>

class RTFInputBuffer {
public:
    static constexpr std::size_t kCapacity = 2048;
    static constexpr int kEnd = -1; // Peek and Get at the end of input

    // in is not owned and may be null (an empty input); reading starts at start.
    RTFInputBuffer(std::istream* in, long start);

    // The next byte (0..255) without consuming it; kEnd at the end of input.
    int Peek();
    // The next byte, consumed; kEnd at the end of input.
    int Get();
    // Stream offset of the next unread byte.
    long Position() const { return position_; }
    // Drops what is buffered and goes on reading at offset (clamped to the stream).
    void Reposition(long offset);
    // Consumes up to count bytes (fewer at the end of input); returns how many.
    long Skip(long count);
    // Consumes the bytes before the next byte of stops (or the end of input), appending them to
    // out when it is given; stops is a table of 256 flags.
    void ReadUpTo(const std::array<bool, 256>& stops, std::string* out);

private:
    // Tops the buffer up when 1024 bytes or fewer are left; false when nothing is buffered.
    bool Fill();

    std::istream* in_;
    std::array<char, kCapacity> bytes_{};
    std::size_t head_ = 0;  // index of the next unread byte
    std::size_t count_ = 0; // bytes buffered from head_
    long position_ = 0;
    bool exhausted_ = false; // the stream gave no more bytes
};
