#pragma once
// The fixture files of the reader tests: tests/fixtures/<folder>/<name>, one folder a format.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::filesystem::path ReaderFixturePath(const std::string& folder, const std::string& name)
{
    return std::filesystem::path(GX_FIXTURES_DIR) / folder / name;
}

// The file's bytes, read in binary; a file that cannot be opened fails the test.
inline std::string ReadReaderFixture(const std::string& folder, const std::string& name)
{
    std::ifstream in(ReaderFixturePath(folder, name), std::ios::binary);
    EXPECT_TRUE(in) << folder << '/' << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
