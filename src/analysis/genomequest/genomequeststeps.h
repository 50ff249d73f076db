#pragma once
// The field steps of the patent annotations of GenomeQuest sequence records. In these texts
// a line break is the two characters backslash and "n", not a line feed, and the steps split
// on that pair: the three patent classifications of one classification text (IPC, USC,
// ECLA), the patent number copied into PI, the priorities as PRAI lines with the earliest
// priority date PRD, and the claims as paragraphs (CL) with the first claim that was not
// cancelled (CLM) in genomequestclaims.h; the others in genomequestpatentsteps.h. Each
// consumes an empty field.

class StepRegistry;

inline constexpr const char* kGenomeQuestStepsSource = "src\\anagene";
// The line break of GenomeQuest's annotation texts.
inline constexpr const char* kGenomeQuestLineBreak = "\\n";

// Registers "GENE:PC", "GENE:PN", "GENE:PRAI", "GENE:CT".
void RegisterGenomeQuestSteps(StepRegistry& registry);
void RegisterGenomeQuestSteps();
