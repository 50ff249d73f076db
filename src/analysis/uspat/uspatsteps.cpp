/*
 * Makes the patent steps and the intermediate they fill known by name to a StepRegistry. Proc
 * steps work on the field's text and the record, whereas the three intermediate steps also receive
 * the AnalysisIntermediate in which they gather data across fields. The overload without arguments
 * does the same work on what StepRegistries() supplies.
 */
#include "analysis/uspat/uspatsteps.h"

#include "analysis/uspat/uspatclaimsteps.h"
#include "analysis/uspat/uspatdialogsteps.h"
#include "analysis/uspat/uspatint.h"
#include "analysis/uspat/uspatintsteps.h"
#include "analysis/uspat/uspatnames.h"
#include "analysis/uspat/uspatstnsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterUSPatSteps(StepRegistry& registry)
{
    const char* source = kUSPatStepsSource;
    // The steps "USDI:NC", "USDI:CL" and "USDI:CM" store only into a USPatInt, which they find by
    // dynamic_cast, so they depend on this factory for a place to keep their data.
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
    registry.RegisterProcStep("USSTN:IN", source, UsStnInStep);
}

void RegisterUSPatSteps()
{
    RegisterUSPatSteps(StepRegistries());
}
