#pragma once
// The field steps of PatBase family records, whose fields hold ";"-separated entries:
// priorities (number and date: PRAI lines and the earliest priority date PRD) and
// publications (number, kind, date, application number and date: PI lines, USPN, PNUM, PDATE
// and the applications AP) in patbasepublications.h; designated states, titles, claims and an
// image address in patbasetextsteps.h.
// Each consumes an empty text and otherwise leaves its rewritten text to the engine.

class StepRegistry;

inline constexpr const char* kPatBaseStepsSource = "src\\anapatb";

// Registers "PATBASE:PR", "PATBASE:PI", "PATBASE:CLM", "PATBASE:DS", "PATBASE:TI",
// "PATBASE:IML".
void RegisterPatBaseSteps(StepRegistry& registry);
void RegisterPatBaseSteps();
