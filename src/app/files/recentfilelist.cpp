/*
 * Keeps the recent paths in memory, front first, and copies them to and from numbered INI keys.
 * Add and Remove change only the memory; Save must follow for the file to change.
 */
#include "app/files/recentfilelist.h"

#include "platform/profile.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "ChartHistory";

} // namespace

void RecentFileList::Load(const std::string& iniPath)
{
    entries_.clear();
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
        const auto path = ReadProfileValue(kSection, std::to_string(i), iniPath);
        // Stopping at a gap means keys after it are not read.
        if (!path || path->empty())
            break;
        if (std::find(entries_.begin(), entries_.end(), *path) == entries_.end())
            entries_.push_back(*path);
    }
}

bool RecentFileList::Save(const std::string& iniPath) const
{
    // A null key deletes the whole section. Otherwise, going from five entries to three would
    // leave the old "3" and "4" to be loaded again.
    if (!WritePrivateProfileString(kSection, nullptr, nullptr, iniPath))
        return false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!WritePrivateProfileString(kSection, std::to_string(i).c_str(), entries_[i].c_str(),
                                       iniPath))
            return false;
    return true;
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty() || path.rfind("Unsaved", 0) == 0)
        return;
    // Removing first turns a repeated path into a move to the front: five entries become four, and
    // nothing is cut. A new path on a full list drops the last entry instead.
    Remove(path);
    if (entries_.size() >= kMaxEntries)
        entries_.resize(kMaxEntries - 1);
    entries_.insert(entries_.begin(), path);
}

void RecentFileList::Remove(const std::string& path)
{
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}
