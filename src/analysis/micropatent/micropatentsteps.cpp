/*
 * Ties the MicroPatent step names used in rules to their functions, and both database codes to one
 * intermediate factory.
 */
#include "analysis/micropatent/micropatentsteps.h"

#include "analysis/micropatent/micropatentclaims.h"
#include "analysis/micropatent/micropatentfieldsteps.h"
#include "analysis/micropatent/micropatentintermediate.h"
#include "analysis/micropatent/micropatentintsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterMicroPatentSteps(StepRegistry& registry)
{
    const char* source = kMicroPatentStepsSource;
    // Both codes need the factory: MP:PN and MP:PR2 cast the record's intermediate to
    // MicropatentIntermediate and store nothing when it is another type.
    registry.RegisterAIFactory("MICR", NewMicropatentIntermediate);
    registry.RegisterAIFactory("MPI", NewMicropatentIntermediate);
    // Steps that take the intermediate go through RegisterIntermediateStep, those that see only
    // the field through RegisterProcStep.
    registry.RegisterIntermediateStep("MP:PN", source, MpPnStep);
    registry.RegisterProcStep("MP:Clean", source, MpCleanStep);
    registry.RegisterIntermediateStep("MP:PR2", source, MpPr2Step);
    registry.RegisterProcStep("MP:Date", source, MpDateStep);
    registry.RegisterProcStep("MP:Sep", source, MpSepStep);
    registry.RegisterProcStep("MP:PR", source, MpPrStep);
    registry.RegisterProcStep("MP:Claims", source, MpClaimsStep);
    registry.RegisterProcStep("MP:AB", source, MpAbStep);
}

void RegisterMicroPatentSteps()
{
    RegisterMicroPatentSteps(StepRegistries());
}
