#pragma once
// The one start-up call that fills the step registries (records/stepregistry.h). Nothing in
// the analysis registers itself through static initialisation; the application calls this
// once before the first import, and tests that need the steps call it themselves.
//
// Order, which decides clashes because the first registration of a name wins:
//   1. the engine's generic steps;
//   2. the database modules' steps and intermediate factories, one registration function
//      per module, in the order listed in registeranalysissteps.cpp.
// Calling it again changes nothing: every name is already taken.

void RegisterAnalysisSteps();
