#pragma once
// ChartFileInput: how the image store reaches the open chart file's input stream. The chart
// document implements it; the records side sees only this interface, so it needs nothing of
// the chart document to load a stored image.

#include "platform/pstream.h"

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
};
