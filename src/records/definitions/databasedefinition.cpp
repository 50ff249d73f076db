/*
 * Reads the line-based definition files into a DBInformation and, for one host and label, an
 * AnalysisRuleSet. LoadHostRules drives the whole: it finds the database through the index, has
 * LoadDatabaseDefinition read that file, then searches the host file for the wanted section and
 * leaves its rules to ReadHostRules. The helpers share one open DefinitionFile, whose position
 * moves forward as each takes lines, so a helper must be called just when its section starts.
 */
#include "records/definitions/databasedefinition.h"

#include "records/definitions/analysisruleset.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/definitionfile.h"
#include "records/definitions/definitionsyntax.h"
#include "records/definitions/parseanalysisrule.h"
#include "records/definitions/recorddescriptionparser.h"
#include "records/definitions/tagsectionparser.h"

namespace {

// One line of the database section; false at "END_DBINFO".
bool ParseDatabaseLine(DefinitionFile& file, const std::string& line, DBInformation& info)
{
    std::string value;
    if (MatchKeywordValue(line, "DBNAME", value))
        info.SetDBName(value.c_str());
    else if (MatchKeywordValue(line, "DBABBR", value))
        info.SetDBAbbr(value.c_str());
    else if (MatchKeywordValue(line, "PUB", value))
        info.SetPub(value.c_str());
    else if (MatchKeywordValue(line, "PUBCODE", value))
        info.SetPubCode(value.c_str());
    else if (MatchKeywordValue(line, "COPYR", value))
        info.SetCopyright(value.c_str());
    else if (MatchKeyword(line, "BEGIN_TAGS"))
        ParseTagSection(file, info);
    else if (MatchKeywordValue(line, "BEGIN_REC", value))
        ParseRecordDescription(file, info, value);
    else if (MatchKeyword(line, "END_DBINFO"))
        return false;
    // A line with no known keyword also ends up here, so it is skipped and the section goes on.
    return true;
}

} // namespace

std::unique_ptr<DBInformation> LoadDatabaseDefinition(const std::string& path)
{
    DefinitionFile file(path);
    if (!file.IsOpen())
        return nullptr;
    // From here on the result is not null: a file that opens but holds no known keyword gives a
    // DBInformation with nothing set.
    auto info = std::make_unique<DBInformation>();
    std::string line;
    std::string value;
    bool inDatabase = false;
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        if (!inDatabase) {
            // The code is accepted only ahead of BEGIN_DBINFO; inside the section, lines go to
            // ParseDatabaseLine, which does not know DBCODE.
            if (MatchKeywordValue(line, "DBCODE", value))
                info->SetDBCode(value.c_str());
            else if (MatchKeyword(line, "BEGIN_DBINFO"))
                inDatabase = true;
        } else if (!ParseDatabaseLine(file, line, *info)) {
            break;
        }
    }
    return info;
}

void ReadHostRules(DefinitionFile& file, AnalysisRuleSet& rules)
{
    static constexpr const char* kRuleKeywords[] = {"EDIT", "IGNORE", "POST", "OPTION"};
    std::string line;
    std::string value;
    // Starts at the line after the matching DBLABEL and stops at END_HOST or at the end of the
    // file, whichever comes first.
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        bool isRule = false;
        for (const char* keyword : kRuleKeywords) {
            if (MatchKeywordValue(line, keyword, value)) {
                ParseAnalysisRule(rules, keyword, value);
                isRule = true;
                break;
            }
        }
        if (!isRule && MatchKeyword(line, "END_HOST"))
            break;
    }
}

void LoadHostRules(const DBDefinitionMap& index, const DBHostMapItem& entry,
                   std::unique_ptr<DBInformation>& info, std::unique_ptr<AnalysisRuleSet>& rules)
{
    // Both results are dropped first, so an early return cannot leave those of a previous call.
    // They are filled independently: info may be null while rules is set, and the other way round.
    info.reset();
    rules.reset();
    if (const DBInfoMapItem* database = index.FindDatabase(entry.dbCode.c_str()))
        info = LoadDatabaseDefinition(database->filePath);

    DefinitionFile file(entry.filePath);
    if (!file.IsOpen())
        return;
    std::string line;
    std::string value;
    bool inHost = false;
    while (file.NextLine(line)) {
        if (IsDefinitionComment(line))
            continue;
        if (!inHost) {
            // Both the keyword and the exact host name must match; sections of other hosts are
            // passed over line by line.
            inHost = MatchKeywordValue(line, "BEGIN_HOST", value) && value == entry.host;
        } else if (MatchKeywordValue(line, "DBLABEL", value) && value == entry.label) {
            // Made only once host and label are found, so null rules differ from an empty set,
            // which means a matching section without rules.
            rules = std::make_unique<AnalysisRuleSet>();
            ReadHostRules(file, *rules);
            return;
        }
    }
}
