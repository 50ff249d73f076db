/*
 * Looks up each step name of an edit rule in the registry when its turn comes and calls the
 * function found there through an error guard. Field rules pass the field's text by reference from
 * step to step, so each step sees what the earlier ones left. Post rules work on an item already
 * in the record and check after each step that it is still there.
 */
#include "analysis/stepdispatcher.h"

#include "analysis/analysiserror.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <algorithm>

namespace {

// Searches by identity, not by tag, so another item with the same tag cannot pass for a deleted
// one.
bool HoldsItem(const TagDoc& record, const TagItem* item)
{
    const auto& items = record.Items();
    return std::any_of(items.begin(), items.end(),
                       [item](const std::unique_ptr<TagItem>& held) { return held.get() == item; });
}

} // namespace

void StepDispatcher::RunDefaultSteps(const std::vector<AnalysisItem::proc_step>& steps,
                                     TagDoc& record, const std::string& target,
                                     std::string& text) const
{
    for (const auto& step : steps) {
        const ProcStepReg* reg = registry_.FindProcStep(step.name.c_str());
        // Intermediate and raw-item steps are passed over, as this call has neither object to give
        // them.
        if (!reg || !reg->fieldStep)
            continue;
        RunGuardedStep(target, step.name, [&] {
            return reg->fieldStep(&record, target, text, step.argument.c_str());
        });
    }
}

bool StepDispatcher::RunRuleSteps(const AnalysisItem& rule, TagDoc& record,
                                  AnalysisIntermediate* intermediate, RawRecordItem& field,
                                  std::string& text) const
{
    // Order matters: steps after the consuming one never run, but changes already made to text
    // remain.
    for (const auto& step : rule.steps)
        if (RunStep(step, record, intermediate, rule.target, field, text))
            return true;
    return false;
}

bool StepDispatcher::RunStep(const AnalysisItem::proc_step& step, TagDoc& record,
                             AnalysisIntermediate* intermediate, const std::string& target,
                             RawRecordItem& field, std::string& text) const
{
    const ProcStepReg* reg = registry_.FindProcStep(step.name.c_str());
    if (!reg)
        return false;
    const char* argument = step.argument.c_str();
    // The kinds are tried in a fixed order, so an entry with several functions set runs only the
    // first.
    if (reg->fieldStep)
        return RunGuardedStep(target, step.name,
                              [&] { return reg->fieldStep(&record, target, text, argument); });
    if (reg->intermediateStep) {
        if (!intermediate)
            return false;
        return RunGuardedStep(target, step.name, [&] {
            return reg->intermediateStep(&record, intermediate, target, text, argument);
        });
    }
    if (reg->rawItemStep)
        return RunGuardedStep(target, step.name,
                              [&] { return reg->rawItemStep(&record, target, &field); });
    return false;
}

void StepDispatcher::RunPostRule(const AnalysisItem& rule, TagDoc& record) const
{
    // Looked up once, so all steps get the same item even if one adds another under that tag.
    TagItem* item = record.FindItem(rule.target.c_str());
    if (!item)
        return;
    for (const auto& step : rule.steps) {
        const PostProcReg* reg = registry_.FindPostProcStep(step.name.c_str());
        if (!reg || !reg->postStep)
            continue;
        RunGuardedStage(rule.target, step.name,
                        [&] { reg->postStep(&record, item, step.argument.c_str()); });
        // The item's address is only compared, never read, once the step may have deleted it.
        if (!HoldsItem(record, item))
            return;
    }
}
