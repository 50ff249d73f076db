#include "records/definitions/definitionfile.h"

#include <filesystem>

DefinitionFile::DefinitionFile(const std::string& path)
{
    // A folder opens as a stream on Linux and then fails on the first read; refuse it here.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return;
    in_.open(path, std::ios::binary);
}

bool DefinitionFile::NextLine(std::string& line)
{
    if (!in_.is_open() || !std::getline(in_, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}
