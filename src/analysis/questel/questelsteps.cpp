/*
 * Connects the step names and database codes to the functions and factory that carry them out.
 * There are two independent groups, each registered through an overload that takes a registry or
 * one that uses the shared registry.
 */
#include "analysis/questel/questelsteps.h"

#include "analysis/questel/fampatsteps.h"
#include "analysis/questel/plusapplicationsteps.h"
#include "analysis/questel/pluspatintermediate.h"
#include "analysis/questel/pluspublicationsteps.h"
#include "analysis/questel/plustextsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterPlusPatSteps(StepRegistry& registry)
{
    const char* source = kPlusPatStepsSource;
    // One factory serves all three codes. RecordAnalyzer looks the factory up in its constructor,
    // so these entries must exist before an analyzer for such a database is made.
    registry.RegisterAIFactory("PLUS", NewPlusPatIntermediate);
    registry.RegisterAIFactory("FAMPAT", NewPlusPatIntermediate);
    // FAMPAT's XML export, which has a definition of its own.
    registry.RegisterAIFactory("FPXM", NewPlusPatIntermediate);
    // The registration call has to match the signature: intermediate steps receive the record's
    // AnalysisIntermediate as an extra parameter, proc steps do not.
    registry.RegisterIntermediateStep("PLUS:AB", source, PlusAbStep);
    registry.RegisterIntermediateStep("PLUS:DS", source, PlusDsStep);
    registry.RegisterIntermediateStep("PLUS:PI", source, PlusPiStep);
    registry.RegisterProcStep("FAM:PI", source, FamPiStep);
    registry.RegisterProcStep("PLUS:PA", source, PlusPaStep);
    registry.RegisterProcStep("PLUS:TI", source, PlusTiStep);
    registry.RegisterIntermediateStep("PLUS:AP", source, PlusApStep);
    registry.RegisterIntermediateStep("FAM:AP", source, FamApStep);
}

void RegisterPlusPatSteps()
{
    RegisterPlusPatSteps(StepRegistries());
}

void RegisterFamPatSteps(StepRegistry& registry)
{
    // None of these steps takes an intermediate, so this group registers no factory.
    const char* source = kFamPatStepsSource;
    registry.RegisterProcStep("QOFPAT:IN", source, QoFpatInStep);
    registry.RegisterProcStep("QOFPAT:PI", source, QoFpatPiStep);
    registry.RegisterProcStep("QOFPAT:PR", source, QoFpatPrStep);
    registry.RegisterProcStep("QOFPAT:AP", source, QoFpatApStep);
    registry.RegisterProcStep("QOFPAT:REP", source, QoFpatRepStep);
}

void RegisterFamPatSteps()
{
    RegisterFamPatSteps(StepRegistries());
}
