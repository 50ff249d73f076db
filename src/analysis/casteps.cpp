/*
 * Connects step names to their functions and sorts REGISTRY substance names into IN and ON items.
 * The overload without arguments passes the shared registries to the one that does the
 * registering, so both give the same set of steps. RegistryCnStep returns true on every path,
 * because it adds or extends the items itself.
 */
#include "analysis/casteps.h"

#include "analysis/caindexterms.h"
#include "analysis/capatenttable.h"
#include "analysis/caplusint.h"
#include "analysis/capriority.h"
#include "analysis/casfsteps.h"
#include "records/stepregistry.h"
#include "records/stringeditor.h"
#include "records/tagdoc.h"

#include <memory>

namespace {

constexpr const char* kIndexNameMark = "(CA INDEX NAME)";

} // namespace

void RegisterCaSteps(StepRegistry& registry)
{
    const char* source = kCaStepsSource;
    registry.RegisterProcStep("CA:PRAI", source, CaPraiStep);
    registry.RegisterProcStep("CA:PI", source, CaPiStep);
    registry.RegisterProcStep("CA:IT", source, CaItStep);
    // Registered under a database code rather than a step name: it makes the object that the
    // "CASF:" intermediate steps fill.
    registry.RegisterAIFactory("CABS", NewCAPlusInt);
    registry.RegisterIntermediateStep("CASF:IC", source, CasfIcStep);
    registry.RegisterIntermediateStep("CASF:Sec", source, CasfSecStep);
    registry.RegisterIntermediateStep("CASF:PAT", source, CasfPatStep);
    registry.RegisterIntermediateStep("CASF:APP", source, CasfAppStep);
    registry.RegisterIntermediateStep("CASF:PRAI", source, CasfPraiStep);
    registry.RegisterProcStep("CASF:PA", source, CasfPaStep);
    registry.RegisterProcStep("REGISTRY:CN", source, RegistryCnStep);
}

void RegisterCaSteps()
{
    RegisterCaSteps(StepRegistries());
}

bool RegistryCnStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    const std::size_t mark = text.find(kIndexNameMark);
    if (mark != std::string::npos) {
        // "Benzene (CA INDEX NAME)" is cut to "Benzene " here, and the trim then removes the blank
        // left before the mark.
        std::string name = text.substr(0, mark);
        StringEditor(name).TrimRight(" ");
        if (!name.empty())
            record->AddItem(std::make_unique<TagItem>("IN", name.c_str()));
        return true;
    }
    TagItem* other = record->FindItem("ON");
    if (!other) {
        record->AddItem(std::make_unique<TagItem>("ON", text.c_str()));
        return true;
    }
    // The old value is copied before it is extended and set again: "A" followed by a field "B"
    // gives "A", a line break and "B".
    std::string names = other->GetString() ? other->GetString() : "";
    if (!names.empty())
        names += '\n';
    names += text;
    other->SetString(names.c_str());
    return true;
}
