#pragma once
// The field steps of bibliographic databases whose records need more than the generic steps
// and the source-reference steps of the Dialog module (analysis/dialog/): the patent
// information of BIOSIS records (a number followed by a written-out date, biosissteps.h)
// becomes the internal patent tags, and the author fields of COMPENDEX and RAPRA, which hold
// the authors' affiliations in parentheses (affiliationsteps.h), become one author per line
// and the affiliation list "CS". The module has no intermediate: the bibliographic
// databases' BiblioInt is the Dialog module's.

class StepRegistry;

inline constexpr const char* kBibliographicStepsSource = "src\\anabibl";

// Registers "BIOSIS:PISTN", "COMPENDEX:AU", "RAPRA:AU".
void RegisterBibliographicSteps(StepRegistry& registry);
void RegisterBibliographicSteps();
