#pragma once
// Recovery of chart working copies that an earlier run of this user left behind (a crash, a
// kill). Only the program's own per-user working folder is searched, only regular files that
// belong to this user and carry a working copy's name count, and a working copy that a live
// process still holds locked (a chart open in another running instance) is left alone: it
// is neither offered nor deleted.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Whether fileName is a working copy's name made with the identity's temporary-file prefix: the
// prefix, then anything, then ".TMP" (both compared ignoring case).
bool IsWorkingCopyFileName(const std::string& fileName, const std::string& prefix);

class WorkingCopyRecovery {
public:
    // The most working copies reopened at once; more are left in place for a later start.
    static constexpr std::size_t kMaxFiles = 100;

    using NameTest = std::function<bool(const std::string& fileName)>;

    WorkingCopyRecovery(std::filesystem::path folder, NameTest isWorkingCopyName);

    // The left-over working copies, sorted by name, at most kMaxFiles.
    std::vector<std::filesystem::path> FindLeftOvers() const;

    // Whether another open file description holds a lock on path (flock or fcntl).
    static bool IsHeldByLiveProcess(const std::filesystem::path& path);

private:
    bool IsLeftOver(const std::filesystem::directory_entry& entry) const;

    std::filesystem::path folder_;
    NameTest isWorkingCopyName_;
};
