#pragma once
// The record layouts of a database definition: "BEGIN_REC" with its options (FONT, NAME,
// IMAGE), then one line per item up to "END_REC":
//
//   SKIP | LINE | END_PARA | END_SECTION                       (alone)
//   BEGIN_PARA <title>^options     MESSAGE <text>^options
//   NORMAL | INLINE | MULTI | TABLE | IMAGE | TEXT | FIXED  <tag> ^options
//   BEGIN_SECTION <code> <title>
//
// Item options: NOLABEL, LBOLD, LITALIC, VBOLD, VITALIC, NOLF, SIZE, LSIZE, VSIZE, INDENT,
// LABEL, MAP, PRE, POST, STYLE=IFIRST. Texts go through UnescapeDefText.

#include <string>

class DBInformation;
class DefinitionFile;
class RecordDescItem;
class TagTable;

// Appends a new layout to the database, applies the "BEGIN_REC" value's options and reads
// its items up to "END_REC" or the end of the file.
void ParseRecordDescription(DefinitionFile& file, DBInformation& info, const std::string& value);

// A field item's value: the tag, then options. Links the tag table's entry of that tag;
// when there is none (or no table) a message names the tag and the item stays without.
void ParseRecordItem(RecordDescItem& item, const std::string& value, const TagTable* table);

// Applies the options found in text (from its first "^") to the item.
void ParseRecordItemOptions(RecordDescItem& item, const std::string& text);
