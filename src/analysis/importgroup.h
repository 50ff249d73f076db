#pragma once
// ImportGroup: the records of one database met in an input file, as the import gathers them:
// the database label (and host system) the records give, the definition and edit rules the
// definition index found for them under the reader's host name, and the record analyzer made
// from those. A group without definition is an unsupported database: its records are counted
// and left out.

#include "analysis/recordanalyzer.h"
#include "records/definitions/analysisruleset.h"
#include "records/definitions/dbinformation.h"

#include <memory>
#include <string>

class DBDefinitionMap;
class Reader;

class ImportGroup {
public:
    // Looks up the definition of database (by system and label when system is not empty,
    // else by label alone) for host in index, and makes the analyzer over reader when found.
    ImportGroup(const DBDefinitionMap& index, Reader* reader, const char* host,
                std::string database, std::string system);
    ImportGroup(const ImportGroup&) = delete;
    ImportGroup& operator=(const ImportGroup&) = delete;

    // Whether a locator of that database and system belongs here: with a system, database and
    // system both equal ignoring case (and both set here too); without, the label equal
    // exactly.
    bool Matches(const std::string& database, const std::string& system) const;

    bool Supported() const { return info_ != nullptr; }
    const std::string& Database() const { return database_; }
    const std::string& System() const { return system_; }
    DBInformation* Info() const { return info_.get(); }
    AnalysisRuleSet* Rules() const { return rules_.get(); }
    // Null for an unsupported database.
    const RecordAnalyzer* Analyzer() const { return analyzer_.get(); }

    int RecordCount() const { return recordCount_; }
    void CountRecord() { ++recordCount_; }

    // The 0-based place of the group's definition in the import's database list; -1 while
    // unsupported groups are not yet set aside.
    int DatabaseIndex() const { return databaseIndex_; }
    void SetDatabaseIndex(int index) { databaseIndex_ = index; }

private:
    std::string database_;
    std::string system_;
    std::unique_ptr<DBInformation> info_;
    std::unique_ptr<AnalysisRuleSet> rules_;
    std::unique_ptr<RecordAnalyzer> analyzer_;
    int recordCount_ = 0;
    int databaseIndex_ = -1;
};
