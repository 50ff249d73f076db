#pragma once
// ChartOutputFile: the chart file opened for writing, its content kept, with the persistent
// output stream on it.

#include "platform/pstream.h"

#include <fstream>
#include <string>

struct ChartOutputFile {
    explicit ChartOutputFile(const std::string& path)
        : file(path, std::ios::in | std::ios::out | std::ios::binary), os(file)
    {
    }
    ChartOutputFile(const ChartOutputFile&) = delete;
    ChartOutputFile& operator=(const ChartOutputFile&) = delete;

    std::fstream file; // opened for reading too, which keeps the content
    opstream os;
};
