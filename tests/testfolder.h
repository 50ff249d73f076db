#pragma once
// Test helpers: a fresh folder of the test's own under the system temporary folder, removed
// with everything in it afterwards, and whole files read and written as bytes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

// Reads the file's bytes as they are; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes bytes as they are (no line-end translation), replacing the file.
inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TestFolder {
public:
    // Raises std::runtime_error when no folder can be made, so no test runs on a shared path.
    TestFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "gxtest-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    // A test may have taken the owner's rights away to provoke a failure; they are given back
    // so that everything can be removed.
    ~TestFolder()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

    // Writes bytes as they are into the named file and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        WriteFileBytes(path_ / name, bytes);
        return File(name);
    }
    std::string Read(std::string_view name) const { return ReadFileBytes(path_ / name); }

private:
    std::filesystem::path path_;
};
