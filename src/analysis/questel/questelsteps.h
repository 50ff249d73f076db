#pragma once
// The steps of Questel-Orbit's patent family files. PLUSPAT and FAMPAT records (database
// codes "PLUS" and "FAMPAT") share the intermediate PlusPatIntermediate
// (pluspatintermediate.h), which gathers the earliest priority date and the designated states
// over a record's fields; their "PLUS:" steps (pluspublicationsteps.h, plusapplicationsteps.h,
// plustextsteps.h) serve both files, the "FAM:" steps read the FAMPAT display, whose columns
// are single blanks apart. The "QOFPAT:" field steps (fampatsteps.h) read FamPat's inventors,
// publications, priorities, applications and cited references and need no intermediate.

class StepRegistry;

// The source paths the two groups of steps are registered with.
inline constexpr const char* kPlusPatStepsSource = "src\\anaplus";
inline constexpr const char* kFamPatStepsSource = "src\\anafpat";

// Registers the PlusPatIntermediate factory under "PLUS", "FAMPAT" and "FPXM" (FAMPAT's XML
// export), then "PLUS:AB",
// "PLUS:DS", "PLUS:PI", "FAM:PI", "PLUS:PA", "PLUS:TI", "PLUS:AP", "FAM:AP".
void RegisterPlusPatSteps(StepRegistry& registry);
void RegisterPlusPatSteps();

// Registers "QOFPAT:IN", "QOFPAT:PI", "QOFPAT:PR", "QOFPAT:AP", "QOFPAT:REP".
void RegisterFamPatSteps(StepRegistry& registry);
void RegisterFamPatSteps();
