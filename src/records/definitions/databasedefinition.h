#pragma once
// Loading one database definition file ("DB*.DEF") when an import needs the database: the
// database section into a DBInformation with its tag table and record layouts, and the edit
// rules of one host section and database label into an AnalysisRuleSet. The file grammar is
// written down in docs/definitionfiles.md.

#include <memory>
#include <string>

class AnalysisRuleSet;
class DBDefinitionMap;
class DBInformation;
class DefinitionFile;
struct DBHostMapItem;

// The definition in the file at path, or null when the file cannot be opened. Before
// "BEGIN_DBINFO" the last "DBCODE" line gives the code; the database section's lines give
// the names, copyright, tag table and layouts; reading stops at "END_DBINFO".
std::unique_ptr<DBInformation> LoadDatabaseDefinition(const std::string& path);

// Reads the rule lines after a host section's "DBLABEL" line up to "END_HOST" (or the end of
// the file) into rules; other lines, later labels included, are skipped.
void ReadHostRules(DefinitionFile& file, AnalysisRuleSet& rules);

// For one label entry of the index: info gets the definition from the file that the index
// lists for the entry's database code (compared ignoring case); rules get the rule lines
// that follow the entry's label in the entry's host section of the entry's own file. Each
// output is reset first and stays null when nothing is found for it.
void LoadHostRules(const DBDefinitionMap& index, const DBHostMapItem& entry,
                   std::unique_ptr<DBInformation>& info, std::unique_ptr<AnalysisRuleSet>& rules);
