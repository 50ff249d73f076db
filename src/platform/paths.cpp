#include "platform/paths.h"

#include "platform/uniquefd.h"

#include <algorithm>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ExecutablePath(const char* argv0)
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty())
        return exe;
    if (argv0 && *argv0) {
        exe = fs::absolute(argv0, ec);
        if (!ec)
            return exe;
    }
    return fs::current_path(ec) / "grallix";
}

// The home folder from the environment, else from the password database (a program
// started by a service may have no HOME).
fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::runtime_error TempFolderError(const fs::path& folder, const char* why)
{
    return std::runtime_error("The temporary folder " + folder.string() + " " + why + ".");
}

} // namespace

std::string ProgramDirectoryFromExecutable(const char* argv0)
{
    fs::path folder = ExecutablePath(argv0).parent_path();
    if (folder.filename() == "bin") {
        std::error_code ec;
        fs::path shared = folder.parent_path() / "share" / "grallix";
        if (fs::is_directory(shared, ec))
            folder = shared;
    }
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

fs::path UserConfigFolder()
{
    // Relative values of XDG_CONFIG_HOME are to be ignored: they would depend on the
    // folder the program happened to start in.
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (fs::path home = HomeFolder(); !home.empty())
        base = home / ".config";
    fs::path folder = base / "grallix";
    std::error_code ec;
    if (!base.empty())
        fs::create_directories(base, ec);
    ::mkdir(folder.c_str(), 0700); // failure shows later, when a file there cannot be written
    return folder;
}

fs::path UserDataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "grallix";
    if (fs::path home = HomeFolder(); !home.empty())
        return home / ".local" / "share" / "grallix";
    return {};
}

fs::path UserTempFolder()
{
    const uid_t me = ::geteuid();
    fs::path folder = fs::temp_directory_path() / ("grallix-" + std::to_string(me));
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits we need; it can never have added any.
        if (::chmod(folder.c_str(), 0700) != 0)
            throw TempFolderError(folder, "cannot be given its permissions");
    } else if (errno != EEXIST) {
        throw TempFolderError(folder, "cannot be made");
    }
    // lstat, not stat: a link planted under the shared temporary folder must not lead the
    // working copies elsewhere.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        throw TempFolderError(folder, "cannot be examined");
    if (!S_ISDIR(st.st_mode))
        throw TempFolderError(folder, "is not a folder");
    if (st.st_uid != me)
        throw TempFolderError(folder, "belongs to another user");
    if ((st.st_mode & 077) != 0)
        throw TempFolderError(folder, "is open to other users");
    return folder;
}

fs::path MakeUniqueTempFile(std::string_view prefix, std::string_view extension)
{
    // The name parts come from settings and callers; a folder separator or NUL in them would
    // put the file outside the private folder or cut the name short.
    auto unsafe = [](std::string_view part) {
        return part.find('/') != std::string_view::npos || part.find('\0') != std::string_view::npos;
    };
    if (unsafe(prefix) || unsafe(extension))
        throw std::runtime_error("A temporary file name may not contain '/' or NUL.");
    const fs::path folder = UserTempFolder();
    std::string name = (folder / (std::string(prefix) + "XXXXXX")).string();
    name += extension;
    UniqueFd fd(::mkostemps(name.data(), static_cast<int>(extension.size()), O_CLOEXEC));
    if (!fd.IsOpen())
        throw std::runtime_error("No temporary file could be made in " + folder.string() + ": "
                                 + std::generic_category().message(errno) + ".");
    return name;
}

std::filesystem::path ResolveProgramFolderSetting(const std::string& value,
                                                  const std::filesystem::path& programDirectory)
{
    std::string folder = value;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.empty() || folder[0] != '.')
        return folder;
    if (folder == ".")
        return programDirectory;
    if (folder.rfind("./", 0) == 0)
        return programDirectory / folder.substr(2);
    return programDirectory / folder;
}

std::filesystem::path ResolveFolderSettingUnder(const std::string& value,
                                                const std::filesystem::path& base)
{
    fs::path folder = ResolveProgramFolderSetting(value, base);
    if (folder.is_relative())
        folder = base / folder;
    return folder;
}
