/*
 * Builds an in-memory index of database definition files and answers lookups from it. Construction
 * lists the folder in a fixed order and reads the files line by line, collecting database
 * sections, labels and key columns in three vectors. Entries therefore stand in file order and
 * then line order, which the linear searches rely on when they take the first match. Definitions
 * and rules themselves are not kept: a load finds the label entry here and passes it to
 * LoadHostRules. Instance and FreeInstance manage one shared index.
 */
#include "records/definitions/dbdefinitionmap.h"

#include "platform/gxapp.h"
#include "records/definitions/analysisruleset.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/definitionfile.h"
#include "records/definitions/definitionsyntax.h"
#include "records/text/safecompare.h"

#include <algorithm>

namespace {

// Function-local, so the pointer exists from the first call on, whatever the order of static
// initialisation, and building and freeing work on the same owner.
std::unique_ptr<DBDefinitionMap>& TheInstance()
{
    static std::unique_ptr<DBDefinitionMap> instance;
    return instance;
}

// Names that differ only in case are told apart by their bytes, so "DBA.DEF" comes before
// "DBa.def" instead of the two counting as equal and falling in either order.
bool NameBefore(const std::string& a, const std::string& b)
{
    int folded = SafeStricmp(a.c_str(), b.c_str());
    return folded != 0 ? folded < 0 : a < b;
}

// The definition files of folder, sorted by name.
std::vector<std::filesystem::path> ListDefinitionFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // Listing errors end the loop instead of throwing: a folder that cannot be opened gives an
    // empty list, a later error keeps the files found so far. The separate typeError lets one
    // entry of unknown type be skipped without stopping the rest.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && IsDefinitionFileName(it->path().filename().string()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return NameBefore(a.filename().string(), b.filename().string());
    });
    return files;
}

} // namespace

bool IsDefinitionFileName(const std::string& name)
{
    // "DB" and ".DEF" together need 6 characters. The size test comes first because size() - 4
    // would wrap around for a name such as "DB".
    return name.size() >= 6 && SafeStrnicmp(name.c_str(), "DB", 2) == 0 &&
           SafeStricmp(name.c_str() + name.size() - 4, ".DEF") == 0;
}

DBDefinitionMap::DBDefinitionMap(const std::filesystem::path& folder)
{
    ScanDefinitionFiles(folder);
}

DBDefinitionMap* DBDefinitionMap::Instance()
{
    auto& instance = TheInstance();
    // Without an application object the definitions folder is not known yet; an index built
    // now would be empty and would stay cached for the whole run.
    if (!instance && gxApp::Instance())
        instance = std::make_unique<DBDefinitionMap>(DefinitionsFolder());
    return instance.get();
}

// Pointers obtained from Instance(), and entries found through them, dangle after this call.
void DBDefinitionMap::FreeInstance()
{
    TheInstance().reset();
}

std::filesystem::path DBDefinitionMap::DefinitionsFolder()
{
    const gxApp* app = gxApp::Instance();
    if (!app)
        return {};
    std::string folder = app->ProgramDirectory();
    const std::string& subfolder = app->GetIdentity().DefinitionsSubfolder();
    // The subfolder is appended directly, so the program directory has to end in its own
    // separator: "/opt/app/" and "defs" give "/opt/app/defs/".
    if (!subfolder.empty())
        folder += subfolder + "/";
    return folder;
}

void DBDefinitionMap::ScanDefinitionFiles(const std::filesystem::path& folder)
{
    if (folder.empty())
        return;
    for (const auto& path : ListDefinitionFiles(folder))
        ScanFile(path.string());
}

// Works as a small state machine. Until the first "DBCODE" line nothing else counts; after it,
// later "DBCODE" lines are ignored. Outside a host section only "BEGIN_HOST" and "BEGIN_DBINFO"
// matter, inside one only the host's own keywords and "END_HOST", so sections do not nest. A file
// that cannot be opened adds nothing.
void DBDefinitionMap::ScanFile(const std::string& path)
{
    DefinitionFile file(path);
    if (!file.IsOpen())
        return;
    std::string code;
    std::string host;
    std::string label;
    std::string sysName;
    bool codeSeen = false;
    bool inHost = false;
    std::string line;
    std::string value;
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        if (!codeSeen) {
            if (MatchKeywordValue(line, "DBCODE", value)) {
                code = value;
                codeSeen = true;
            }
        } else if (!inHost) {
            if (MatchKeywordValue(line, "BEGIN_HOST", value)) {
                host = value;
                inHost = true;
            } else if (MatchKeyword(line, "BEGIN_DBINFO")) {
                databases_.push_back({path, code});
            }
        } else if (MatchKeyword(line, "END_HOST")) {
            // Label and system name must not carry over into the next host section of the same
            // file.
            host.clear();
            label.clear();
            sysName.clear();
            inHost = false;
        } else if (MatchKeywordValue(line, "DBLABEL", value)) {
            label = value;
            // The system name seen last applies until another replaces it: "DBSYSNAME S1",
            // "DBLABEL A", "DBLABEL B", "DBSYSNAME S2", "DBLABEL C" index A and B with S1 and C
            // with S2.
            labels_.push_back({host, label, sysName, path, code});
        } else if (MatchKeywordValue(line, "DBSYSNAME", value)) {
            sysName = value;
        } else if (MatchKeywordValue(line, "KEYCOL", value)) {
            // A "KEYCOL" line ahead of the section's first label is stored with an empty label.
            keyColumns_.push_back({host, value, label});
        }
    }
}

std::vector<ColumnToDB> DBDefinitionMap::GetColumnToDBList(const char* host) const
{
    std::vector<ColumnToDB> list;
    for (const auto& entry : keyColumns_)
        if (SafeStrcmp(entry.host.c_str(), host) == 0)
            list.push_back(entry);
    return list;
}

// The result points into labels_, which grows only during construction, so it stays valid as long
// as the index does.
const DBHostMapItem* DBDefinitionMap::FindLabel(const char* host, const char* sysName,
                                                const char* label) const
{
    for (const auto& entry : labels_)
        if (SafeStricmp(entry.host.c_str(), host) == 0 && SafeStricmp(entry.label.c_str(), label) == 0 &&
            (!sysName || SafeStricmp(entry.sysName.c_str(), sysName) == 0))
            return &entry;
    return nullptr;
}

const DBInfoMapItem* DBDefinitionMap::FindDatabase(const char* code) const
{
    for (const auto& entry : databases_)
        if (SafeStricmp(entry.dbCode.c_str(), code) == 0)
            return &entry;
    return nullptr;
}

void DBDefinitionMap::LoadByLabel(const char* host, const char* label,
                                  std::unique_ptr<DBInformation>& info,
                                  std::unique_ptr<AnalysisRuleSet>& rules) const
{
    LoadBySysName(host, nullptr, label, info, rules);
}

void DBDefinitionMap::LoadBySysName(const char* host, const char* sysName, const char* label,
                                    std::unique_ptr<DBInformation>& info,
                                    std::unique_ptr<AnalysisRuleSet>& rules) const
{
    info.reset();
    rules.reset();
    // The index goes along because the database section may be in a different file from the label.
    if (const DBHostMapItem* entry = FindLabel(host, sysName, label))
        LoadHostRules(*this, *entry, info, rules);
}
