/*
 * Binds the "PATBASE:" step names to their handlers, all under one source name; the overload
 * without a parameter does the same on the registry that StepRegistries() gives.
 */
#include "analysis/patbase/patbasesteps.h"

#include "analysis/patbase/patbasepublications.h"
#include "analysis/patbase/patbasetextsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterPatBaseSteps(StepRegistry& registry)
{
    // The names must match those the rules use, as the handlers ignore their tag.
    const char* source = kPatBaseStepsSource;
    registry.RegisterProcStep("PATBASE:PR", source, PatBasePrStep);
    registry.RegisterProcStep("PATBASE:PI", source, PatBasePiStep);
    registry.RegisterProcStep("PATBASE:CLM", source, PatBaseClmStep);
    registry.RegisterProcStep("PATBASE:DS", source, PatBaseDsStep);
    registry.RegisterProcStep("PATBASE:TI", source, PatBaseTiStep);
    registry.RegisterProcStep("PATBASE:IML", source, PatBaseImlStep);
}

void RegisterPatBaseSteps()
{
    RegisterPatBaseSteps(StepRegistries());
}
