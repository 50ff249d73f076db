#include "chart/file/chartfilecopy.h"

#include "platform/uniquefd.h"
#include "records/files/filehelpers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyPiece = 1 << 20;

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyBytes(int from, int to)
{
    std::vector<char> buffer(kCopyPiece);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(n)))
            return false;
    }
}

// The destination's real file when it is a symbolic link, so that the link stays a link.
fs::path RealTarget(const fs::path& target)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path real = fs::weakly_canonical(target, ec);
        if (!ec)
            return real;
    }
    return target;
}

// Removes the half-made copy unless it was renamed into place.
class PartialCopy {
public:
    explicit PartialCopy(std::string path) : path_(std::move(path)) {}
    ~PartialCopy()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    PartialCopy(const PartialCopy&) = delete;
    PartialCopy& operator=(const PartialCopy&) = delete;
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

} // namespace

bool CopyChartFile(const char* from, const char* to, bool failIfExists)
{
    if (!from || !to || !FileExists(from))
        return false;
    const fs::path target = RealTarget(to);
    std::error_code ec;
    if (failIfExists && fs::exists(fs::symlink_status(target, ec)))
        return false;
    UniqueFd in(::open(from, O_RDONLY | O_CLOEXEC));
    if (!in.IsOpen())
        return false;
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    UniqueFd out(::mkostemp(name.data(), O_CLOEXEC));
    if (!out.IsOpen())
        return false;
    PartialCopy partial(name);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(out.Get(), old.st_mode & 07777) != 0)
        return false;
    if (!CopyBytes(in.Get(), out.Get()) || ::fsync(out.Get()) != 0 || !out.Close())
        return false;
    if (::rename(name.c_str(), target.c_str()) != 0)
        return false;
    partial.Keep();
    return true;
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
