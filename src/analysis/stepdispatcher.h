#pragma once
// StepDispatcher: calls the processing steps an edit rule names, through one step registry,
// each call guarded by the analysis error reports (analysis/analysiserror.h). A name that
// finds nothing, and an intermediate step while the record has no intermediate, do nothing.

#include "records/definitions/analysisitem.h"

#include <string>
#include <vector>

class AnalysisIntermediate;
class RawRecordItem;
class StepRegistry;
class TagDoc;

class StepDispatcher {
public:
    explicit StepDispatcher(const StepRegistry& registry) : registry_(registry) {}

    // The default rule's steps: only field steps run, and their results are ignored.
    void RunDefaultSteps(const std::vector<AnalysisItem::proc_step>& steps, TagDoc& record,
                         const std::string& target, std::string& text) const;

    // The rule's own steps in order until one consumes the field; true when one did. A
    // step that failed with a continuable error counts as not consuming it.
    bool RunRuleSteps(const AnalysisItem& rule, TagDoc& record, AnalysisIntermediate* intermediate,
                      RawRecordItem& field, std::string& text) const;

    // A post rule's steps on the first item tagged with the rule's target. A step that
    // deletes the item ends the rule, so no later step is given the deleted item.
    void RunPostRule(const AnalysisItem& rule, TagDoc& record) const;

private:
    bool RunStep(const AnalysisItem::proc_step& step, TagDoc& record,
                 AnalysisIntermediate* intermediate, const std::string& target,
                 RawRecordItem& field, std::string& text) const;

    const StepRegistry& registry_;
};
