/*
 * Recognises a chart file by comparing its first four bytes with the accepted magics.
 */
#include "chart/file/ischartfile.h"

#include "chart/file/chartfileformat.h"

#include <algorithm>
#include <fstream>

bool IsChartMagic(std::string_view fourBytes)
{
    return std::find(kAcceptedChartMagics.begin(), kAcceptedChartMagics.end(), fourBytes)
        != kAcceptedChartMagics.end();
}

bool IsChartFile(const char* path)
{
    if (!path)
        return false;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails here, as does one that could not be opened.
    if (!in.read(magic, sizeof magic))
        return false;
    return IsChartMagic(std::string_view(magic, sizeof magic));
}
