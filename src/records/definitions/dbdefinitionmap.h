#pragma once
// The index of all database definition files, built once at start-up from the code, the host
// sections and the start of the database section of every "DB*.DEF" file in the definitions
// folder. The import asks it which databases a host's export can hold (by key column) and
// has it load, for a host and database label, the database definition and the host's edit
// rules. Nothing is cached: every load reads the definition file again.
//
// Lookups take the first match in index order. The files are scanned sorted by name
// (ignoring case, then byte by byte), so that "first file wins" does not depend on the order
// in which the file system lists a folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AnalysisRuleSet;
class DBInformation;

// One "BEGIN_DBINFO" line: the file that holds the database section of a code.
struct DBInfoMapItem {
    std::string filePath;
    std::string dbCode;
};

// One "DBLABEL" line of a host section.
struct DBHostMapItem {
    std::string host;
    std::string label;
    std::string sysName; // the "DBSYSNAME" before the label in its section, or empty
    std::string filePath;
    std::string dbCode;
};

// One "KEYCOL" line of a host section: a field name or column text by which the host's
// export shows the database of the label before it.
struct ColumnToDB {
    std::string host;
    std::string column;
    std::string label;
};

class DBDefinitionMap {
public:
    // An index over the "DB*.DEF" files (name matched ignoring case, normal files only) in
    // folder; an empty index when the folder cannot be listed.
    explicit DBDefinitionMap(const std::filesystem::path& folder);
    DBDefinitionMap(const DBDefinitionMap&) = delete;
    DBDefinitionMap& operator=(const DBDefinitionMap&) = delete;

    // The process-wide index, built on the first call over DefinitionsFolder(); null, and
    // nothing built, while no application object exists.
    static DBDefinitionMap* Instance();
    // Deletes the process-wide index; the next Instance() builds it again.
    static void FreeInstance();
    // The program directory followed by the identity's definitions subfolder (with a '/'
    // when the subfolder is named); empty when no application object exists.
    static std::filesystem::path DefinitionsFolder();

    // Copies of the key-column entries whose host equals host exactly (case-sensitive), in
    // index order.
    std::vector<ColumnToDB> GetColumnToDBList(const char* host) const;

    // Loads definition and rules for the first label entry whose host and label equal the
    // given ones ignoring case; both outputs null when none does.
    void LoadByLabel(const char* host, const char* label, std::unique_ptr<DBInformation>& info,
                     std::unique_ptr<AnalysisRuleSet>& rules) const;
    // The same, the entry's system name also equal ignoring case (a null sysName matches any).
    void LoadBySysName(const char* host, const char* sysName, const char* label,
                       std::unique_ptr<DBInformation>& info,
                       std::unique_ptr<AnalysisRuleSet>& rules) const;

    // The first label entry matching as in LoadBySysName, or null.
    const DBHostMapItem* FindLabel(const char* host, const char* sysName, const char* label) const;
    // The first database entry whose code equals code ignoring case, or null.
    const DBInfoMapItem* FindDatabase(const char* code) const;

    // The index in scan order.
    const std::vector<DBInfoMapItem>& Databases() const { return databases_; }
    const std::vector<DBHostMapItem>& Labels() const { return labels_; }
    const std::vector<ColumnToDB>& KeyColumns() const { return keyColumns_; }

private:
    void ScanDefinitionFiles(const std::filesystem::path& folder);
    void ScanFile(const std::string& path);

    std::vector<DBInfoMapItem> databases_;
    std::vector<DBHostMapItem> labels_;
    std::vector<ColumnToDB> keyColumns_;
};

// Whether a file name matches "DB*.DEF", ignoring case.
bool IsDefinitionFileName(const std::string& name);
