#include "platform/atomicfile.h"

#include "platform/uniquefd.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file a save must replace: the link's destination when target is a symbolic link, so
// that renaming over it does not turn the user's link into a plain file.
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

// Removes the half-made file beside the target unless the save completed.
class TempFileGuard {
public:
    explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
    ~TempFileGuard()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    void Release() { path_.clear(); }

private:
    std::string path_;
};

// The process's umask as /proc/self/status reports it; the umask itself can only be read by
// setting it, which would race with other threads creating files.
std::optional<mode_t> UmaskFromProcStatus()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0)
            continue;
        char* end = nullptr;
        const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
        if (end == line.c_str() + 6 || mask > 0777)
            return std::nullopt;
        return static_cast<mode_t>(mask);
    }
    return std::nullopt;
}

} // namespace

mode_t NewFileMode()
{
    std::optional<mode_t> mask = UmaskFromProcStatus();
    if (!mask) {
        const mode_t current = ::umask(077);
        ::umask(current);
        mask = current;
    }
    return static_cast<mode_t>(0666 & ~*mask);
}

bool WriteAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes)
{
    return ReplaceFileAtomically(target, [bytes](int fd) { return WriteAllBytes(fd, bytes); });
}

bool ReplaceFileAtomically(const fs::path& target, const std::function<bool(int fd)>& writeContent)
{
    const fs::path real = RealTarget(target);
    if (real.filename().empty())
        return false;
    fs::path folder = real.parent_path();
    if (folder.empty())
        folder = ".";

    std::string name = (folder / ("." + real.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(::mkstemp(name.data()));
    if (!fd.IsOpen())
        return false;
    TempFileGuard guard(name);

    // mkstemp makes the file for its owner alone; the file it becomes gets the mode of the
    // file it replaces, or the mode any new file of the user gets.
    struct stat old {};
    const mode_t mode = ::stat(real.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.Get(), mode) != 0)
        return false;
    if (!writeContent(fd.Get()) || ::fsync(fd.Get()) != 0 || !fd.Close())
        return false;
    if (::rename(name.c_str(), real.c_str()) != 0)
        return false;
    guard.Release();
    // The rename itself lives in the folder; flushing it makes the new name survive a crash.
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen())
        ::fsync(dir.Get());
    return true;
}
