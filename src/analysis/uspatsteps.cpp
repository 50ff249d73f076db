/*
 * Binds step names such as "USSTN:PI" to the functions that carry them out, and the name "USFU" to
 * the factory NewUSPatInt. The overload with a parameter fills the registry it is given; the one
 * without passes it the result of StepRegistries().
 */
#include "analysis/uspatsteps.h"

#include "analysis/uspatclaimsteps.h"
#include "analysis/uspatdialogsteps.h"
#include "analysis/uspatint.h"
#include "analysis/uspatintsteps.h"
#include "analysis/uspatstnsteps.h"
#include "records/stepregistry.h"

// Three steps, "USDI:NC", "USDI:CL" and "USDI:CM", go in as intermediate steps and the others as
// proc steps, so a new step needs the right one of the two calls.
void RegisterUSPatSteps(StepRegistry& registry)
{
    // All the steps share this one source; the "USFU" factory is registered without it.
    const char* source = kUSPatStepsSource;
    registry.RegisterAIFactory("USFU", NewUSPatInt);
    registry.RegisterIntermediateStep("USDI:NC", source, UsDiNcStep);
    registry.RegisterProcStep("USDI:IN", source, UsDiInStep);
    registry.RegisterProcStep("USDI:PA", source, UsDiPaStep);
    registry.RegisterProcStep("USDI:PN", source, UsDiPnStep);
    registry.RegisterProcStep("USSTN:PI", source, UsStnPiStep);
    registry.RegisterProcStep("USSTN:AI", source, UsStnAiStep);
    registry.RegisterProcStep("USDI:AG", source, UsDiAgStep);
    registry.RegisterProcStep("USDI:IC", source, UsDiIcStep);
    registry.RegisterIntermediateStep("USDI:CL", source, UsDiClStep);
    registry.RegisterProcStep("USDI:PR", source, UsDiPrStep);
    registry.RegisterProcStep("USDI:AB", source, UsDiAbStep);
    registry.RegisterIntermediateStep("USDI:CM", source, UsDiCmStep);
    registry.RegisterProcStep("STN:AN", source, StnAnStep);
    registry.RegisterProcStep("PCTSTN:CM", source, PctStnCmStep);
    registry.RegisterProcStep("USSTN:CM", source, UsStnCmStep);
    registry.RegisterProcStep("JPSTN:PI", source, JpStnPiStep);
    registry.RegisterProcStep("JPSTN:AI", source, JpStnAiStep);
}

void RegisterUSPatSteps()
{
    RegisterUSPatSteps(StepRegistries());
}
