/*
 * Reads and writes the [Paths] keys that decide where the Import dialog starts. Both entry points
 * check ImportPathHow first, and a path that cannot be used gives an empty result instead of an
 * error.
 */
#include "chart/import/importfolder.h"

#include "platform/profile.h"

#include <system_error>

namespace {

constexpr const char* kSection = "Paths";
constexpr int kMaxFolderLength = 256; // the longest ImportPath that is read back

std::filesystem::path ReadImportPath(const std::string& iniPath)
{
    // One byte more than the limit, for the terminating zero, so a 256-character folder fits
    // whole.
    char buffer[kMaxFolderLength + 1] = {};
    GetPrivateProfileString(kSection, "ImportPath", "", buffer, sizeof buffer, iniPath);
    return std::filesystem::path(buffer);
}

bool IsOpenableFolder(const std::filesystem::path& folder)
{
    // Opening the folder tests existence, type and read permission at once; the error code keeps
    // it from throwing.
    std::error_code ec;
    std::filesystem::directory_iterator probe(folder, ec);
    return !ec;
}

} // namespace

std::filesystem::path ImportStartFolder(const std::string& iniPath)
{
    if (GetPrivateProfileInt(kSection, "ImportPathHow", 0, iniPath) <= 0)
        return {};
    std::filesystem::path folder = ReadImportPath(iniPath);
    if (folder.empty() || !IsOpenableFolder(folder))
        return {};
    return folder;
}

void RememberImportFolder(const std::string& iniPath, const std::filesystem::path& importedFile)
{
    if (GetPrivateProfileInt(kSection, "ImportPathHow", 0, iniPath) >= 2)
        return;
    std::error_code ec;
    // Made absolute so that the stored folder does not depend on the current one.
    const std::filesystem::path absolute = std::filesystem::absolute(importedFile, ec);
    if (ec)
        return;
    const std::string folder = absolute.parent_path().string();
    if (folder.empty() || folder.size() > static_cast<std::size_t>(kMaxFolderLength))
        return;
    WritePrivateProfileString(kSection, "ImportPath", folder.c_str(), iniPath);
    WritePrivateProfileString(kSection, "ImportPathHow", "1", iniPath);
}
