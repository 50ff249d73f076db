/*
 * Wraps the platform's temporary folder and file functions for callers that expect a bool, turning
 * their exceptions into false. The buffer overload gets its file from the string overload and then
 * copies the path out.
 */
#include "records/files/tempfiles.h"

#include "platform/paths.h"

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

bool GetTempDirectory(std::string& dir)
{
    try {
        dir = UserTempFolder().string();
    } catch (const std::exception&) {
        dir.clear();
        return false;
    }
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return !dir.empty();
}

bool CreateTempFileName(const char* prefix, std::string& path)
{
    std::string_view p = prefix ? prefix : "";
    if (p.find('/') != std::string_view::npos)
        return false;
    try {
        path = MakeUniqueTempFile(p, ".TMP").string();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CreateTempFileName(const char* prefix, char* path)
{
    if (!path)
        return false;
    std::string made;
    if (!CreateTempFileName(prefix, made))
        return false;
    // The terminating zero needs a byte too: a path of 259 characters just fits into 260, one of
    // 260 does not.
    if (made.size() >= kTempPathBufferSize) {
        std::error_code ec;
        std::filesystem::remove(made, ec);
        return false;
    }
    std::memcpy(path, made.c_str(), made.size() + 1);
    return true;
}
