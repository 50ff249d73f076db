// Profile (INI) files: every section and key listed, every value read as text and as a
// number, then one value written back, which rewrites the file around it.

#include "fuzzinput.h"

#include "platform/profile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// The NUL-separated names of a list read.
std::vector<std::string> Names(const std::vector<char>& buffer, int length)
{
    std::vector<std::string> names;
    for (int i = 0; i < length;) {
        const std::size_t n = std::strlen(&buffer[static_cast<std::size_t>(i)]);
        if (n == 0)
            break;
        names.emplace_back(&buffer[static_cast<std::size_t>(i)], n);
        i += static_cast<int>(n) + 1;
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzWriteFile("fuzz.ini", data, size).string();
    std::vector<char> buffer(4096);
    const int bufferSize = static_cast<int>(buffer.size());
    const int sections = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), bufferSize, path);
    for (const std::string& section : Names(buffer, sections)) {
        std::vector<char> keys(4096);
        const int length = GetPrivateProfileString(section.c_str(), nullptr, "", keys.data(),
                                                   bufferSize, path);
        for (const std::string& key : Names(keys, length)) {
            char value[64];
            GetPrivateProfileString(section.c_str(), key.c_str(), "def", value, sizeof value, path);
            GetPrivateProfileInt(section.c_str(), key.c_str(), -1, path);
        }
        WritePrivateProfileString(section.c_str(), "FuzzKey", "value", path);
        ReadProfileValue(section, "FuzzKey", path);
        break;
    }
    char small[2];
    GetPrivateProfileString("Settings", "Name", nullptr, small, sizeof small, path);
    return 0;
}
