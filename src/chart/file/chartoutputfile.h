#pragma once
// ChartOutputFile: the chart file opened for writing, its content kept, with the persistent
// output stream on it. The bytes go through ChartFileBuffer, which checks every write and
// keeps the error of the first that failed.

#include "chart/file/chartfilebuffer.h"
#include "platform/pstream.h"

#include <memory>
#include <ostream>
#include <string>

class ChartWriteFaults;

struct ChartOutputFile {
    // Entries are appended one after the other without seeks between them; a large buffer
    // writes them in few calls.
    static constexpr std::size_t kBufferSize = ChartFileBuffer::kBufferSize;

    ChartOutputFile(const std::string& path, std::shared_ptr<ChartWriteFaults> faults)
        : buffer(path, std::move(faults)), file(&buffer), os(file)
    {
        if (!buffer.IsOpen())
            file.setstate(std::ios::badbit);
    }
    ChartOutputFile(const ChartOutputFile&) = delete;
    ChartOutputFile& operator=(const ChartOutputFile&) = delete;

    ChartFileBuffer buffer; // before file: the stream flushes into it
    std::ostream file;
    opstream os;
};
