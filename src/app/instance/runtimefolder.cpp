/*
 * Takes the user's runtime folder when it passes the owner and mode check, falls back to the
 * temporary folder when it does not, and makes and checks a subfolder of its own inside the
 * former.
 */
#include "app/instance/runtimefolder.h"

#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

bool IsPrivateFolder(const std::filesystem::path& folder)
{
    // lstat looks at a symbolic link itself, so a link to a folder fails. Mode 0700 passes; 0750
    // fails on its group bits.
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::filesystem::path InstanceRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !std::filesystem::path(runtime).is_absolute() || !IsPrivateFolder(runtime))
        return UserTempFolder();
    const std::filesystem::path folder = std::filesystem::path(runtime) / "grallix";
    ::mkdir(folder.c_str(), 0700);
    // mkdir fails when the folder is there from an earlier start, so its result is not used and
    // this check covers both cases.
    if (!IsPrivateFolder(folder))
        throw std::runtime_error("The folder " + folder.string() +
                                 " is not private to this user.");
    return folder;
}
