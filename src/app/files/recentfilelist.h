#pragma once
// The recent charts of the File menu: at most five paths, most recent first, no two equal
// (exact comparison), kept in the INI file's [ChartHistory] section under the keys "0", "1",
// ... Paths are kept whole, however long.

#include <string>
#include <vector>

class RecentFileList {
public:
    static constexpr std::size_t kMaxEntries = 5;

    // Reads "0" to "4", stopping at the first key that is missing or empty.
    void Load(const std::string& iniPath);
    // Rewrites the section from the entries; false when a write failed.
    bool Save(const std::string& iniPath) const;

    // Puts path first; a chart still named "Unsaved..." never enters the list.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
