#pragma once
// The tag section of a database definition ("BEGIN_TAGS" ... "END_TAGS"): one "TAG" line per
// entry of the database's tag table, written
//
//   TAG <tag> <column title>^OPTION=value^...
//
// with the options NOCHART, DEFCOL, TITLE, TCOLS=<mask>, TRUNC=NONE|L<n>|W<n>,
// WIDTH=<n>|<n>|..., COLS=<name>|<name>|... and TYPE=TEXT|NUM|CODEVALUE|IMAGE|STATUS|
// DRUGNAME|CASNUM|ICD9.

#include <string>

class DBInformation;
class DefinitionFile;
class TagEntry;
class TagTable;

// Reads the lines after "BEGIN_TAGS" up to "END_TAGS" or the end of the file, adding an
// entry to the database's tag table (made on first use) for each good "TAG" line.
void ParseTagSection(DefinitionFile& file, DBInformation& info);

// One "TAG" value: adds the entry when it has both a tag and a name; true when it did.
bool ParseTagLine(const std::string& value, TagTable& table);

// Applies one option (key and value as SplitOption gives them) to the entry.
void ParseTagOption(TagEntry& entry, const std::string& key, const std::string& value);
