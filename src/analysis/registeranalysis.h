#pragma once
// The registration of every analysis step and intermediate factory.

// Fills the process-wide step registries (records/stepregistry.h): the engine's generic steps
// first, then each database family's module in a fixed order. The first registration of a
// name wins, so this order decides clashes. Called once at start-up, before any import;
// calling it again adds nothing.
void RegisterAnalysisSteps();
