#pragma once
// The steps of two Prous Science drug databases exported as HTML tables: the "PROUS:" steps
// serve one, the "PDDP:" steps the other. Some cells of these records are small tables of
// their own (patents with dates, priorities, applications, the drug's names with its
// structure picture); the HTML table reader keeps such a table's tags in the cell's text as
// 0x19, tag name, 0x1A. The steps flatten that table into rows of TAB-separated cells, skip
// its header row and write the tag vocabulary: PI, USPN and PNUM for patents, PR and PRD for
// priorities, AP for applications, DN for the names and IMG for the picture.
//
// All are raw-item steps that ignore the rule's tag and consume the field, also one that is
// missing or holds no text.

#include <string>

class RawRecordItem;
class StepRegistry;
class TagDoc;

inline constexpr const char* kProusStepsSource = "src\\anaprous";

// Registers "PROUS:PI", "PDDP:PI", "PROUS:PRAI", "PDDP:AP", "PROUS:RP", "PDDP:RP".
void RegisterProusSteps(StepRegistry& registry);
void RegisterProusSteps();

bool ProusPiStep(TagDoc* record, const std::string& tag, RawRecordItem* field);
bool PddpPiStep(TagDoc* record, const std::string& tag, RawRecordItem* field);
bool ProusPraiStep(TagDoc* record, const std::string& tag, RawRecordItem* field);
bool PddpApStep(TagDoc* record, const std::string& tag, RawRecordItem* field);
bool ProusRpStep(TagDoc* record, const std::string& tag, RawRecordItem* field);
bool PddpRpStep(TagDoc* record, const std::string& tag, RawRecordItem* field);

// The nested table of a cell's text as rows joined by LF, cells by TAB; text outside the
// table's cells is dropped.
std::string FlattenNestedTable(const std::string& text);
