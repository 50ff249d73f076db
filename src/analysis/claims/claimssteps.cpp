/*
 * Enters the module's steps in a StepRegistry, each under a fixed name together with the function
 * that carries it out and a common source label. Steps for the same field are written for one
 * host's layout, so those of different hosts are not interchangeable. The factory for "CLAI" goes
 * in first, and the overload without an argument does the same work on the registry that
 * StepRegistries() returns.
 */
#include "analysis/claims/claimssteps.h"

#include "analysis/claims/claimsdialogsteps.h"
#include "analysis/claims/claimsintermediate.h"
#include "analysis/claims/claimsquestelsteps.h"
#include "analysis/claims/claimsstnsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterClaimsSteps(StepRegistry& registry)
{
    const char* source = kClaimsStepsSource;
    registry.RegisterAIFactory("CLAI", NewClaimsIntermediate);
    registry.RegisterProcStep("CLAIMS:PI", source, ClaimsPiStep);
    registry.RegisterProcStep("QOIFI:PN", source, QoIfiPnStep);
    registry.RegisterProcStep("CLAIMS:AI", source, ClaimsAiStep);
    registry.RegisterProcStep("QOIFI:AP", source, QoIfiApStep);
    // This step finds the number by trying the normaliser on one word and then two, while
    // QOIFI:RLI relies on a label and colon before it.
    registry.RegisterProcStep("STNIFI:RLI", source, StnIfiRliStep);
    registry.RegisterProcStep("QOIFI:RLI", source, QoIfiRliStep);
    registry.RegisterProcStep("QOIFI:IN", source, QoIfiInStep);
    registry.RegisterProcStep("QOIFI:IC", source, QoIfiIcStep);
    registry.RegisterProcStep("CLAIMS:XPD", source, ClaimsXpdStep);
    registry.RegisterProcStep("IFI:Date", source, IfiDateStep);
    registry.RegisterProcStep("CLAIMS:PA", source, ClaimsPaStep);
    // Of the Dialog steps, PA, PR, PD, AD and PN are entered through RegisterIntermediateStep and
    // the others through RegisterProcStep.
    registry.RegisterIntermediateStep("IFID:PA", source, IfidPaStep);
    registry.RegisterProcStep("CLAIMS:PRAI", source, ClaimsPraiStep);
    // Shares its line procedure with CLAIMS:PRAI; only the mode passed to ReadClaimsPriorities
    // differs.
    registry.RegisterProcStep("QOIFI:PR", source, QoIfiPrStep);
    registry.RegisterIntermediateStep("IFID:PR", source, IfidPrStep);
    registry.RegisterIntermediateStep("IFID:PD", source, IfidPdStep);
    registry.RegisterIntermediateStep("IFID:AD", source, IfidAdStep);
    registry.RegisterProcStep("CLAIMS:CLM", source, ClaimsClmStep);
    registry.RegisterProcStep("CLAIMS:CT", source, ClaimsCtStep);
    registry.RegisterProcStep("STNIFI:REP", source, StnIfiRepStep);
    registry.RegisterProcStep("STNIFI:REN", source, StnIfiRenStep);
    registry.RegisterProcStep("QOParas", source, QoParasStep);
    registry.RegisterProcStep("QOClaims", source, QoClaimsStep);
    registry.RegisterProcStep("QOIFI:NUM", source, QoIfiNumStep);
    registry.RegisterProcStep("QOIFI:CT", source, QoIfiCtStep);
    registry.RegisterProcStep("IFID:UT", source, IfidUtStep);
    registry.RegisterProcStep("IFID:ED", source, IfidEdStep);
    registry.RegisterProcStep("IFID:DT", source, IfidDtStep);
    registry.RegisterIntermediateStep("IFID:PN", source, IfidPnStep);
    registry.RegisterProcStep("IFID:IC", source, IfidIcStep);
    registry.RegisterProcStep("IFID:TI", source, IfidTiStep);
    registry.RegisterProcStep("IFID:AB", source, IfidAbStep);
}

void RegisterClaimsSteps()
{
    RegisterClaimsSteps(StepRegistries());
}
