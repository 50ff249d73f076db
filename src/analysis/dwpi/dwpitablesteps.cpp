/*
 * Ties the field tags of the STN and Questel-Orbit rules to the functions that carry them out,
 * either in a registry the caller passes or in the process-wide one.
 */
#include "analysis/dwpi/dwpitablesteps.h"

#include "analysis/dwpi/dwpidialogsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterDwpiTableSteps(StepRegistry& registry)
{
    const char* source = kDwpiStepsSource;
    registry.RegisterProcStep("WPIDS:PI", source, WpidsPiStep);
    // This step takes the raw field instead of its text, so it has another signature and its own
    // registration call.
    registry.RegisterRawItemStep("WPIQO:PI", source, WpiqoPiStep);
    registry.RegisterProcStep("WPIQO:DS", source, WpiqoDsStep);
    registry.RegisterProcStep("WPIDS:PA", source, WpidsPaStep);
    registry.RegisterProcStep("WPIDS:ADT", source, WpidsAdtStep);
    registry.RegisterProcStep("WPIDS:FDT", source, WpidsFdtStep);
    registry.RegisterProcStep("WPIDS:PRAI", source, WpidsPraiStep);
    registry.RegisterProcStep("WPIDS:IPC", source, WpidsIpcStep);
    registry.RegisterProcStep("WPIDS:MC", source, WpidsMcStep);
    registry.RegisterProcStep("WPIDS:CMC", source, WpidsCmcStep);
}

void RegisterDwpiTableSteps()
{
    RegisterDwpiTableSteps(StepRegistries());
}
