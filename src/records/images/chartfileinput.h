#pragma once
// ChartFileInput: how the image store reaches the open chart file's input stream. The chart
// document implements it; the records side sees only this interface, so it needs nothing of
// the chart document to load a stored image.
//
// A stored offset belongs to one file and counts only once the save that wrote it succeeded:
// the chart file numbers its saves and tells the image store which save is writing into a
// stream and whether a save finished. Any other stream (a template, a clipboard block, a
// memory buffer) is no save of the chart file, and nothing written into it is stored.

#include "platform/pstream.h"

#include <cstdint>

class ChartFileInput {
public:
    // Seek directions, with the values of the stream library's beg, cur and end.
    static constexpr int kSeekBegin = 0;
    static constexpr int kSeekCurrent = 1;
    static constexpr int kSeekEnd = 2;

    virtual ~ChartFileInput() = default;

    // The chart file's input stream, opening the chart file's streams first when the input
    // stream is not open; null when they cannot be opened. Unless seekDirection is
    // kSeekCurrent the stream is first moved to its beginning (kSeekBegin) or its end
    // (kSeekEnd). The image store asks with kSeekCurrent and then seeks to an image's stored
    // offset itself.
    virtual ipstream* GetInputStream(int seekDirection) = 0;

    // A start for numbering a file's saves, drawn at random, so that a save number of one
    // file never names a save of another.
    static std::uint64_t NewSaveNumbering();

    // The number of the save now writing through os when os is this chart file's own output
    // stream; 0 for every other stream (and for a file that is only read).
    virtual std::uint64_t SaveWritingTo(const opstream& os) const
    {
        (void)os;
        return 0;
    }
    // Whether the save of that number finished with every byte written and flushed; false
    // for a failed or unfinished save and for numbers of other files.
    virtual bool SaveSucceeded(std::uint64_t save) const
    {
        (void)save;
        return false;
    }
};
