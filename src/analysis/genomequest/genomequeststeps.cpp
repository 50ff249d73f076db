/*
 * Binds the GENE step names to their functions, either in a registry the caller passes or, through
 * the overload without arguments, in the one that StepRegistries() returns.
 */
#include "analysis/genomequest/genomequeststeps.h"

#include "analysis/genomequest/genomequestclaims.h"
#include "analysis/genomequest/genomequestpatentsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterGenomeQuestSteps(StepRegistry& registry)
{
    const char* source = kGenomeQuestStepsSource;
    registry.RegisterProcStep("GENE:PC", source, GenePcStep);
    registry.RegisterProcStep("GENE:PN", source, GenePnStep);
    registry.RegisterProcStep("GENE:PRAI", source, GenePraiStep);
    registry.RegisterProcStep("GENE:CT", source, GeneCtStep);
}

void RegisterGenomeQuestSteps()
{
    RegisterGenomeQuestSteps(StepRegistries());
}
