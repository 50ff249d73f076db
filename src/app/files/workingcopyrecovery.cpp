/*
 * Lists a folder and keeps the files that pass a chain of tests, from the cheapest to the dearest:
 * name, then type and owner, then locks. A test that cannot be completed counts against the file,
 * so doubt leaves it out of the list. The name test is supplied by the caller, and no state
 * changes between calls.
 */
#include "app/files/workingcopyrecovery.h"

#include "platform/uniquefd.h"
#include "records/text/safecompare.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && SafeStricmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

bool IsWorkingCopyFileName(const std::string& fileName, const std::string& prefix)
{
    constexpr std::size_t kExtension = 4; // ".TMP"
    // The length test keeps prefix and extension from overlapping and the second substr in range:
    // with a two-letter prefix, six characters are the least that pass.
    return fileName.size() >= prefix.size() + kExtension &&
           EqualsIgnoringCase(fileName.substr(0, prefix.size()), prefix) &&
           EqualsIgnoringCase(fileName.substr(fileName.size() - kExtension), ".TMP");
}

WorkingCopyRecovery::WorkingCopyRecovery(std::filesystem::path folder, NameTest isWorkingCopyName)
    : folder_(std::move(folder)), isWorkingCopyName_(std::move(isWorkingCopyName))
{
}

std::vector<std::filesystem::path> WorkingCopyRecovery::FindLeftOvers() const
{
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    // An error, such as a missing folder, ends the loop without an exception, and what was found
    // so far is returned.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (IsLeftOver(*it))
            found.push_back(it->path());
    // Directory order is unspecified, so sorting before the cut makes the choice repeatable: of
    // 150 files, the first 100 by name are kept.
    std::sort(found.begin(), found.end());
    if (found.size() > kMaxFiles)
        found.resize(kMaxFiles);
    return found;
}

bool WorkingCopyRecovery::IsLeftOver(const std::filesystem::directory_entry& entry) const
{
    if (!isWorkingCopyName_(entry.path().filename().string()))
        return false;
    struct stat info {};
    // lstat: a link planted in the folder must not lead recovery (or its deletion) elsewhere.
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return !IsHeldByLiveProcess(entry.path());
}

bool WorkingCopyRecovery::IsHeldByLiveProcess(const std::filesystem::path& path)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.IsOpen())
        return true; // cannot be looked at: better left alone than deleted
    // LOCK_NB makes a conflicting lock fail at once instead of waiting for its holder.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return true;
    ::flock(fd.Get(), LOCK_UN);
    // flock and fcntl locks may not see each other, so the second kind is queried separately;
    // F_GETLK sets l_type to F_UNLCK when nothing conflicts.
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd.Get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        return true;
    return false;
}
