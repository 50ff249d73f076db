/*
 * Decides from name and folder together whether a path is a working copy, and derives backup
 * names. The cheap name test runs first, so the disk is consulted only for names that pass it.
 */
#include "chart/file/chartfilenames.h"

#include "chart/file/chartfileformat.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HasWorkingCopyName(const fs::path& path)
{
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    // The prefix may stand anywhere in the stem but is case-sensitive: "GXP12.tmp" passes,
    // "gxp12.TMP" does not.
    return stem.find(kWorkingCopyPrefix) != std::string::npos
        && ToAsciiUpper(extension) == kWorkingCopyExtension;
}

bool LiesInUserTempFolder(const fs::path& path)
{
    std::error_code ec;
    fs::path folder;
    try {
        folder = fs::canonical(UserTempFolder(), ec);
    } catch (const std::exception&) {
        return false;
    }
    if (ec)
        return false;
    // Both sides are resolved before comparing, so links and ".." do not matter; a file in a
    // subfolder fails.
    const fs::path parent = fs::weakly_canonical(fs::absolute(path, ec), ec).parent_path();
    return !ec && parent == folder;
}

} // namespace

bool IsTempChartName(const char* path)
{
    if (!path || !*path)
        return false;
    const fs::path p(path);
    return HasWorkingCopyName(p) && LiesInUserTempFolder(p);
}

std::string MakeBackupName(const std::string& path)
{
    fs::path p(path);
    p.replace_extension(".BAK");
    return p.string();
}
