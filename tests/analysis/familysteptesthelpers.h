#pragma once
// Test helpers for the family steps of Questel-Orbit's patent family files, MicroPatent,
// the bibliographic databases, GenomeQuest, PatBase, IFI CLAIMS and IDdb: one registry
// filled by their modules alone, the steps run by their registered names with or without an intermediate, and the
// record's items written as "tag|type|value" (endtoendrun.h's line form).

#include "analysis/biblio/bibliographicsteps.h"
#include "analysis/claims/claimssteps.h"
#include "analysis/genomequest/genomequeststeps.h"
#include "analysis/iddb/iddbsteps.h"
#include "analysis/micropatent/micropatentsteps.h"
#include "analysis/patbase/patbasesteps.h"
#include "analysis/questel/questelsteps.h"
#include "endtoendrun.h"
#include "records/definitions/analysisintermediate.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline const StepRegistry& FamilySteps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterPlusPatSteps(r);
        RegisterFamPatSteps(r);
        RegisterMicroPatentSteps(r);
        RegisterBibliographicSteps(r);
        RegisterGenomeQuestSteps(r);
        RegisterPatBaseSteps(r);
        RegisterClaimsSteps(r);
        RegisterIddbSteps(r);
        return r;
    }();
    return registry;
}

// A new intermediate of the factory registered under the database code.
inline std::unique_ptr<AnalysisIntermediate> FamilyIntermediate(const char* code)
{
    const AIFactoryReg* reg = FamilySteps().FindAIFactory(code);
    EXPECT_NE(reg, nullptr) << code;
    return reg ? reg->factory() : nullptr;
}

inline std::vector<std::string> FamilyItemLines(const TagDoc& record)
{
    std::vector<std::string> lines;
    for (const auto& item : record.Items())
        lines.push_back(endtoend::ItemLine(*item));
    return lines;
}

// The outcome of one step call.
struct FamilyStepResult {
    bool consumed = false;
    std::string text;
    std::vector<std::string> items;
    bool operator==(const FamilyStepResult&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FamilyStepResult& result)
{
    out << (result.consumed ? "consumed" : "kept") << " text=[" << result.text << "]";
    for (const std::string& item : result.items)
        out << "\n  " << item;
    return out;
}

// Runs the registered step named on record, a field step or, with the intermediate, an
// intermediate step; fails the test when there is no such step of that kind.
inline bool RunFamilyStep(const char* name, TagDoc& record, AnalysisIntermediate* intermediate,
                          const std::string& tag, std::string& text, const char* arg)
{
    const ProcStepReg* reg = FamilySteps().FindProcStep(name);
    EXPECT_NE(reg, nullptr) << name;
    if (!reg)
        return false;
    if (reg->fieldStep)
        return reg->fieldStep(&record, tag, text, arg);
    EXPECT_NE(reg->intermediateStep, nullptr) << name;
    if (!reg->intermediateStep)
        return false;
    return reg->intermediateStep(&record, intermediate, tag, text, arg);
}

// One step on a new record; the intermediate, when given, is finished afterwards so that
// its items are among those returned.
inline FamilyStepResult RunOnNewRecord(const char* name, const std::string& tag, std::string text,
                                       const char* arg = "", AnalysisIntermediate* intermediate = nullptr)
{
    TagDoc record;
    const bool consumed = RunFamilyStep(name, record, intermediate, tag, text, arg);
    if (intermediate)
        intermediate->Finish(&record);
    return {consumed, text, FamilyItemLines(record)};
}

// One step on one field text and what it is to give. A consumed field's text is not compared:
// the engine does not read it.
struct FamilyStepCase {
    const char* step;
    std::string text;
    FamilyStepResult expected;
    const char* arg = "";
};

inline void ExpectStepCases(const std::vector<FamilyStepCase>& cases)
{
    for (const FamilyStepCase& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.text);
        FamilyStepResult result = RunOnNewRecord(c.step, "T", c.text, c.arg);
        if (result.consumed && c.expected.consumed)
            result.text = c.expected.text;
        EXPECT_EQ(result, c.expected);
    }
}

// One field of a record analysed step by step: step name, tag, text, argument.
struct FamilyField {
    const char* step;
    const char* tag;
    std::string text;
    const char* arg = "";
};

// Runs the fields in order on one record with one intermediate of the database code (none
// for an empty code), adding a kept field's text under its tag as the engine does, then
// finishes the intermediate. The record's items come back.
inline std::vector<std::string> AnalyseFields(const char* code, const std::vector<FamilyField>& fields,
                                              TagDoc* out = nullptr)
{
    TagDoc local;
    TagDoc& record = out ? *out : local;
    std::unique_ptr<AnalysisIntermediate> intermediate;
    if (code && *code)
        intermediate = FamilyIntermediate(code);
    for (const FamilyField& field : fields) {
        std::string text = field.text;
        if (!RunFamilyStep(field.step, record, intermediate.get(), field.tag, text, field.arg) &&
            !text.empty())
            record.AddItem(std::make_unique<TagItem>(field.tag, text.c_str()));
    }
    if (intermediate)
        intermediate->Finish(&record);
    return FamilyItemLines(record);
}
