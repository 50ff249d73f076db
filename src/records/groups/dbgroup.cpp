#include "records/groups/dbgroup.h"

#include "records/groups/groupsfilereader.h"

#include "platform/text.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

constexpr const char* kGroupsFile = "patent.gdf";
// Kept beside the first file so that a site can add to the shipped group.
constexpr const char* kAddedGroupsFile = "patent2.gdf";

// A "%" + database + "/" + tag form with a "/" that is not the last character: its database
// and tag parts.
bool SplitDatabaseTag(const std::string& tag, std::string& database, std::string& databaseTag)
{
    if (tag.size() < 2 || tag[0] != '%')
        return false;
    const std::size_t slash = tag.find('/', 1);
    if (slash == std::string::npos || slash + 1 == tag.size())
        return false;
    database = tag.substr(1, slash - 1);
    databaseTag = tag.substr(slash + 1);
    return true;
}

// Adds every code to list (sorted) with the result of adding them one by one in order. A
// stable sort keeps the first of the codes equal ignoring case in front, and adding in
// ascending order appends each at the end instead of moving the list's tail every time.
void AddAllSorted(UniqueStringList& list, std::vector<std::string> codes)
{
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        return CompareIgnoringAsciiCase(a, b) < 0;
    });
    for (const std::string& code : codes)
        list.Add(code);
}

} // namespace

DBGroup::DBGroup() = default;

std::unique_ptr<DBGroup> DBGroup::LoadForDatabase(const char* programDirectory,
                                                  const char* databaseCode)
{
    if (!programDirectory || !*programDirectory)
        return nullptr;
    const std::filesystem::path directory(programDirectory);
    auto group = std::make_unique<DBGroup>();
    if (!GroupsFileReader(*group).ReadFile(directory / kGroupsFile))
        return nullptr;
    // The second file only adds: when it is missing or holds no GROUP line the first file's
    // group stays as it was, loaded included.
    GroupsFileReader(*group).ReadFile(directory / kAddedGroupsFile);
    // A database outside the group gets no group at all, so that callers tell "no grouping
    // instructions" from a group with an empty name.
    if (!group->HasDatabase(databaseCode))
        return nullptr;
    return group;
}

bool DBGroup::HasDatabase(const char* code) const
{
    if (!code)
        return false;
    const std::string database(code);
    return members_.Find(database) || AliasOf(database);
}

void DBGroup::AddEquivalent(std::string alias, const std::vector<std::string>& codes)
{
    if (codes.empty())
        return;
    dbcodeEquivalents entry;
    entry.alias = std::move(alias);
    AddAllSorted(entry.codes, codes);
    equivalents_.push_back(std::move(entry));
}

void DBGroup::AddMembers(std::vector<std::string> codes)
{
    if (codes.empty())
        return;
    // The members already there come first, so they win over a new spelling of themselves.
    std::vector<std::string> all;
    all.reserve(static_cast<std::size_t>(members_.Count()) + codes.size());
    for (int i = 0; i < members_.Count(); ++i)
        all.push_back(members_.At(i));
    all.insert(all.end(), std::make_move_iterator(codes.begin()),
               std::make_move_iterator(codes.end()));
    UniqueStringList members(true);
    AddAllSorted(members, std::move(all));
    members_ = std::move(members);
}

const std::string* DBGroup::AliasOf(const std::string& database) const
{
    for (const dbcodeEquivalents& entry : equivalents_)
        if (entry.codes.Find(database))
            return &entry.alias;
    return nullptr;
}

bool DBGroup::MapColumnTag(const char* databaseCode, const char* tag, std::string& result) const
{
    if (!loaded_ || !tag || tag[0] == '#' || tag[0] == '^')
        return false;
    const std::string given(tag);
    if (given[0] == '/') {
        result = given;
        return true;
    }
    std::string database;
    std::string databaseTag;
    if (!SplitDatabaseTag(given, database, databaseTag)) {
        database = databaseCode ? databaseCode : "";
        databaseTag = given;
    }
    const std::string* alias = AliasOf(database);
    const std::string& lookup = alias ? *alias : database;
    for (const groupColumnMap& entry : columns_) {
        if (entry.database == lookup && entry.tag == databaseTag) {
            result = entry.hasLabel ? "%" + entry.label + "/" + entry.canonical
                                    : "/" + name_ + "/" + entry.canonical;
            return true;
        }
    }
    result = "%" + database + "/" + databaseTag;
    return true;
}

bool DBGroup::GetTagDatabase(const std::string& tag, std::string& database)
{
    std::string part;
    std::string databaseTag;
    if (tag.size() <= 3 || !SplitDatabaseTag(tag, part, databaseTag))
        return false;
    database = std::move(part);
    return true;
}
