/*
 * Ties a database label and optional host system to their definition, rules and analyzer, and
 * decides which later records belong to the same group.
 */
#include "analysis/importgroup.h"

#include "records/definitions/dbdefinitionmap.h"
#include "records/text/safecompare.h"

#include <utility>

ImportGroup::ImportGroup(const DBDefinitionMap& index, Reader* reader, const char* host,
                         std::string database, std::string system)
    : database_(std::move(database)), system_(std::move(system))
{
    if (!system_.empty())
        index.LoadBySysName(host, system_.c_str(), database_.c_str(), info_, rules_);
    else
        index.LoadByLabel(host, database_.c_str(), info_, rules_);
    // The analyzer works with raw pointers into info_ and rules_; being declared after them, it is
    // destroyed first.
    if (info_)
        analyzer_ = std::make_unique<RecordAnalyzer>(reader, info_.get(), rules_.get());
}

bool ImportGroup::Matches(const std::string& database, const std::string& system) const
{
    if (!system.empty())
        return !system_.empty() && !database_.empty() && !database.empty() &&
               SafeStricmp(database_.c_str(), database.c_str()) == 0 &&
               SafeStricmp(system_.c_str(), system.c_str()) == 0;
    return database_ == database;
}
