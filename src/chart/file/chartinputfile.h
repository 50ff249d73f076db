#pragma once
// ChartInputFile: the chart file opened for reading, with the persistent input stream on it.

#include "platform/pstream.h"

#include <fstream>
#include <string>

struct ChartInputFile {
    explicit ChartInputFile(const std::string& path) : file(path, std::ios::in | std::ios::binary), is(file) {}
    ChartInputFile(const ChartInputFile&) = delete;
    ChartInputFile& operator=(const ChartInputFile&) = delete;

    std::ifstream file;
    ipstream is;
};
