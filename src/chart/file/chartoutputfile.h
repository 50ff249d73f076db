#pragma once
// ChartOutputFile: the chart file opened for writing, its content kept, with the persistent
// output stream on it.

#include "platform/pstream.h"

#include <fstream>
#include <memory>
#include <string>

struct ChartOutputFile {
    // Entries are appended one after the other without seeks between them; a larger buffer
    // than the library's few kilobytes writes them in fewer calls.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    explicit ChartOutputFile(const std::string& path) : buffer(std::make_unique<char[]>(kBufferSize)), os(file)
    {
        file.rdbuf()->pubsetbuf(buffer.get(), static_cast<std::streamsize>(kBufferSize));
        file.open(path, std::ios::in | std::ios::out | std::ios::binary);
    }
    ChartOutputFile(const ChartOutputFile&) = delete;
    ChartOutputFile& operator=(const ChartOutputFile&) = delete;

    std::unique_ptr<char[]> buffer; // before file: the file flushes into it when it closes
    std::fstream file;              // opened for reading too, which keeps the content
    opstream os;
};
