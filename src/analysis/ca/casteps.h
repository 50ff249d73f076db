#pragma once
// The steps of the CA and CAplus chemistry databases and of STN's REGISTRY file: the patent
// table, priorities and index terms of STN records (capatenttable.h, capriority.h,
// caindexterms.h), the substance names of REGISTRY records (below), and the field-by-field
// patent parts of SciFinder's CA export, gathered by the intermediate CAPlusInt
// (caplusint.h) through the "CASF:" steps (casfsteps.h).

#include <string>

class StepRegistry;
class TagDoc;

// The source path the CA steps are registered with.
inline constexpr const char* kCaStepsSource = "src\\anacabs";

// Registers, in this order, the field steps "CA:PRAI", "CA:PI", "CA:IT"; the CAPlusInt
// factory under "CABS"; the intermediate steps "CASF:IC", "CASF:Sec", "CASF:PAT",
// "CASF:APP", "CASF:PRAI"; the field steps "CASF:PA" and "REGISTRY:CN".
void RegisterCaSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterCaSteps();

// "REGISTRY:CN": a name ending "(CA INDEX NAME)" becomes the IN item (the text before the
// mark); any other name is a further line of the record's ON item, or its first. Always
// consumed.
bool RegistryCnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
