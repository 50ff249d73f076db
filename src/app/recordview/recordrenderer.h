#pragma once
// One row's record as RTF for the records window's rich-text control: the record with its
// pictures in the database's first layout, or the text for a row without record. The text of
// a record must fit the window's buffer; a record too long for it is written again into a
// buffer twice the size, up to a bound, so that a damaged record cannot take all memory.

#include <cstdint>
#include <optional>
#include <string>

class ChartDoc;
class Row;

class RecordRenderer {
public:
    static constexpr int kFirstBufferSize = 1'000'000;
    static constexpr int kLargestBufferSize = 256'000'000;

    // A renderer whose buffer starts at bufferSize bytes and grows up to largest.
    explicit RecordRenderer(int bufferSize = kFirstBufferSize, int largest = kLargestBufferSize);

    // The RTF of row's record; nothing when it does not fit the largest buffer, after the
    // "Out of Memory" message. The buffer keeps the size a record needed.
    std::optional<std::string> Render(ChartDoc& document, const Row& row);
    int BufferSize() const { return bufferSize_; }

private:
    int bufferSize_;
    int largest_;
};
