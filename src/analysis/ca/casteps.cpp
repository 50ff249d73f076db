/*
 * Binds the names that rules use for the CA steps to the functions that carry them out, and files
 * the substance names of REGISTRY records. The registry keeps field steps, intermediate steps and
 * the intermediate's factory apart, each with its own registration call. RegistryCnStep works on
 * the record directly, so names from repeated fields collect in one ON item.
 */
#include "analysis/ca/casteps.h"

#include "analysis/ca/caindexterms.h"
#include "analysis/ca/capatenttable.h"
#include "analysis/ca/caplusint.h"
#include "analysis/ca/capriority.h"
#include "analysis/ca/casfsteps.h"
#include "records/definitions/stepregistry.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"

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
    // The "CASF:" intermediate steps store nothing unless the record's intermediate is a
    // CAPlusInt, which this factory creates.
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
    // The mark is found anywhere in the text, and whatever follows it is dropped.
    const std::size_t mark = text.find(kIndexNameMark);
    if (mark != std::string::npos) {
        std::string name = text.substr(0, mark);
        StringEditor(name).TrimRight(" ");
        // A field holding the mark alone leaves no name; it is consumed without an IN item.
        if (!name.empty())
            record->AddItem(std::make_unique<TagItem>("IN", name.c_str()));
        return true;
    }
    TagItem* other = record->FindItem("ON");
    if (!other) {
        record->AddItem(std::make_unique<TagItem>("ON", text.c_str()));
        return true;
    }
    // A null string counts as empty, so no blank first line arises.
    std::string names = other->GetString() ? other->GetString() : "";
    if (!names.empty())
        names += '\n';
    names += text;
    other->SetString(names.c_str());
    return true;
}
