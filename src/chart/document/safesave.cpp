#include "chart/document/safesave.h"

#include "chart/file/chartfilecopy.h"
#include "chart/file/chartfilenames.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A hard link beside the backup, renamed over it: the backup is either the older backup or
// the destination's bytes, and no byte is copied.
bool LinkBackup(const std::string& destination, const std::string& backup)
{
    const std::string link = backup + ".link";
    ::unlink(link.c_str());
    if (::link(destination.c_str(), link.c_str()) != 0)
        return false;
    if (std::rename(link.c_str(), backup.c_str()) != 0) {
        ::unlink(link.c_str());
        return false;
    }
    return true;
}

bool MakeBackup(const std::string& destination)
{
    const std::string backup = MakeBackupName(destination);
    if (backup == destination)
        return true;
    return LinkBackup(destination, backup) || CopyChartFile(destination.c_str(), backup.c_str(), false);
}

} // namespace

bool ReplaceWithBackup(const std::string& from, const std::string& destination)
{
    if (from.empty() || destination.empty())
        return false;
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(destination, ec));
    if (exists && fs::is_regular_file(fs::status(destination, ec)) && !MakeBackup(destination))
        return false;
    return CopyChartFile(from.c_str(), destination.c_str(), false);
}
