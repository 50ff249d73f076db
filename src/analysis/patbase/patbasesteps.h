#pragma once
// The field steps of PatBase family records, whose fields hold ";"-separated entries:
// priorities (number and date: PRAI lines and the earliest priority date PRD), publications
// (number, kind, date, application number and date: PI lines, USPN, PNUM, PDATE and the
// applications AP), designated states, titles and an image address (patbasetextsteps.h).
// Each consumes an empty text and otherwise leaves its rewritten text to the engine.

#include <string>

class StepRegistry;
class TagDoc;

inline constexpr const char* kPatBaseStepsSource = "src\\anapatb";

// Registers "PATBASE:PR", "PATBASE:PI", "PATBASE:CLM", "PATBASE:DS", "PATBASE:TI",
// "PATBASE:IML".
void RegisterPatBaseSteps(StepRegistry& registry);
void RegisterPatBaseSteps();

// "PATBASE:PR": "EP1000000 20010115; US2000000 19991231" as lines number, TAB, date.
bool PatBasePrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PATBASE:PI": the publications as PI lines number, TAB, kind, TAB, date.
bool PatBasePiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
