#pragma once
// DBGroup: one group of databases whose fields go into shared columns of a combined chart,
// read from the groups files "patent.gdf" and "patent2.gdf" in the program directory (the
// grammar is in docs/groupsfile.md), and the mapping of a database's tag to the column tag of
// the combined chart.
//
// Column tags of combined charts:
//   "/" + group name + "/" + canonical   a tag the group maps to one of its columns
//   "%" + label + "/" + canonical        a mapped tag whose COLUMN line gives a label
//   "%" + database + "/" + tag           a tag the group does not map
// Tags beginning with "#" or "^" are the chart's own columns and are never mapped.

#include "records/text/uniquestringlist.h"

#include <memory>
#include <string>
#include <vector>

class DBGroup {
public:
    // An EQUATE line: alias stands for each of codes in the group's column entries.
    struct dbcodeEquivalents {
        std::string alias;
        UniqueStringList codes{true};
    };

    // One database tag of a COLUMN line and the canonical column it goes into.
    struct groupColumnMap {
        std::string database;
        std::string tag;
        std::string canonical;
        bool hasLabel = false;
        std::string label;
    };

    DBGroup();

    // The group of databaseCode read from the groups files in programDirectory, or null when
    // "patent.gdf" cannot be read or holds no group, or when the database belongs to none of
    // its members and EQUATE codes. A null or empty directory gives null.
    static std::unique_ptr<DBGroup> LoadForDatabase(const char* programDirectory,
                                                    const char* databaseCode);

    // Sets result to the combined-chart column tag of the database's tag and returns true.
    // Returns false and leaves result as it was when the group is not loaded, or the tag is
    // null or one of the chart's own ("#", "^"). A null database code counts as empty.
    bool MapColumnTag(const char* databaseCode, const char* tag, std::string& result) const;

    const char* GetName() const { return name_.c_str(); }

    // For a tag "%" + database + "/" + tag (longer than three characters, with a "/" that is
    // not last) stores the database part and returns true; false otherwise.
    static bool GetTagDatabase(const std::string& tag, std::string& database);

    // Whether code is a member or stands in an EQUATE line, compared exactly.
    bool HasDatabase(const char* code) const;

    bool IsLoaded() const { return loaded_; }
    const UniqueStringList& Members() const { return members_; }
    const std::vector<dbcodeEquivalents>& Equivalents() const { return equivalents_; }
    const std::vector<groupColumnMap>& Columns() const { return columns_; }

    // --- filled by the groups-file reader
    void SetName(std::string name) { name_ = std::move(name); }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // Adds codes as if one by one in their order (so the first spelling of a code wins), but
    // in O(n log n): a file of many codes must not take quadratic time.
    void AddMembers(std::vector<std::string> codes);
    // An alias without codes stands for nothing and is dropped.
    void AddEquivalent(std::string alias, const std::vector<std::string>& codes);
    void AddColumn(groupColumnMap entry) { columns_.push_back(std::move(entry)); }

private:
    // The alias of the first EQUATE line that holds database, or null.
    const std::string* AliasOf(const std::string& database) const;

    std::string name_;
    bool loaded_ = false;
    UniqueStringList members_{true};
    std::vector<dbcodeEquivalents> equivalents_;
    std::vector<groupColumnMap> columns_;
};
