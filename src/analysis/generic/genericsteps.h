#pragma once
// The analysis engine's own processing steps, which any database definition may name: text
// rewriting (generictextsteps.h), steps on the record being built (genericrecordsteps.h) and
// post steps (genericpoststeps.h).

class StepRegistry;

// The source path the generic steps are registered with.
inline constexpr const char* kGenericStepsSource = "src\\ANALYZER";

// Registers the generic field steps, then the generic post steps, each in its fixed order.
// Called first of all analysis registrations (RegisterAnalysisSteps), so that its names win.
void RegisterGenericSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterGenericSteps();
