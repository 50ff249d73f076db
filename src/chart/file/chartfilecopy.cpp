/*
 * Copies a chart file in pieces of up to 1 MiB into the descriptor that ReplaceFileAtomically
 * supplies, and renames one with an explicit choice about an existing destination. CopyBytes
 * returns its result through the callback, which is how a failed read or write reaches the
 * replacement step.
 */
#include "chart/file/chartfilecopy.h"

#include "platform/atomicfile.h"
#include "platform/uniquefd.h"
#include "records/files/filehelpers.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyPiece = 1 << 20;

bool CopyBytes(int from, int to)
{
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // Zero means the end of the file, so an empty source counts as fully copied.
        if (n == 0)
            return true;
        if (!WriteAllBytes(to, std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return false;
    }
}

} // namespace

bool CopyChartFile(const char* from, const char* to, bool failIfExists)
{
    if (!from || !to || !FileExists(from))
        return false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also counts as an existing
    // destination.
    if (failIfExists && fs::exists(fs::symlink_status(to, ec)))
        return false;
    UniqueFd in(::open(from, O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen())
        return false;
    return ReplaceFileAtomically(to, [&in](int out) { return CopyBytes(in.Get(), out); });
}

bool RenameReplacing(const char* from, const char* to, bool replace)
{
    if (!from || !to)
        return false;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        if (!replace || !RemoveFile(to))
            return false;
    }
    return std::rename(from, to) == 0;
}
