/*
 * Registers three field steps under their names, all with the same source string; the overload
 * without a parameter fills the registry that StepRegistries() returns.
 */
#include "analysis/biblio/bibliographicsteps.h"

#include "analysis/biblio/affiliationsteps.h"
#include "analysis/biblio/biosissteps.h"
#include "records/definitions/stepregistry.h"

void RegisterBibliographicSteps(StepRegistry& registry)
{
    const char* source = kBibliographicStepsSource;
    registry.RegisterProcStep("BIOSIS:PISTN", source, BiosisPiStnStep);
    registry.RegisterProcStep("COMPENDEX:AU", source, CompendexAuStep);
    registry.RegisterProcStep("RAPRA:AU", source, RapraAuStep);
}

void RegisterBibliographicSteps()
{
    RegisterBibliographicSteps(StepRegistries());
}
