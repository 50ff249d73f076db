#pragma once
// Test helpers for the processing steps: registries filled the way the program fills them,
// steps run by their registered names, and a record's items written as "tag|type|value" so
// that tables of expected items read like the tag vocabulary.

#include "analysis/dialog/dialogsteps.h"
#include "analysis/generic/genericsteps.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Generic steps first, then the Dialog module, into a registry of the test's own.
inline const StepRegistry& TestSteps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterGenericSteps(r);
        RegisterDialogSteps(r);
        return r;
    }();
    return registry;
}

inline FieldStepFn FieldStep(const char* name)
{
    const ProcStepReg* reg = TestSteps().FindProcStep(name);
    return reg ? reg->fieldStep : nullptr;
}

inline IntermediateStepFn IntermediateStep(const char* name)
{
    const ProcStepReg* reg = TestSteps().FindProcStep(name);
    return reg ? reg->intermediateStep : nullptr;
}

inline PostStepFn PostStep(const char* name)
{
    const PostProcReg* reg = TestSteps().FindPostProcStep(name);
    return reg ? reg->postStep : nullptr;
}

// The outcome of one field step.
struct FieldResult {
    bool consumed = false;
    std::string text;
};

// Runs the registered field step on text with arg; fails the test when no such step exists.
inline FieldResult RunFieldStep(const char* name, TagDoc& record, const std::string& tag,
                                std::string text, const char* arg)
{
    FieldStepFn step = FieldStep(name);
    EXPECT_NE(step, nullptr) << name;
    if (!step)
        return {false, text};
    const bool consumed = step(&record, tag, text, arg);
    return {consumed, text};
}

// One line per item: tag, "|", type, "|", the string value (or "-" for none).
inline std::vector<std::string> ItemLines(const TagDoc& record)
{
    std::vector<std::string> lines;
    for (const auto& item : record.Items()) {
        std::string line = item->GetTag() ? item->GetTag() : "(none)";
        line += '|' + std::to_string(item->GetType()) + '|';
        line += item->GetString() ? item->GetString() : "-";
        lines.push_back(line);
    }
    return lines;
}

inline TagItem* AddString(TagDoc& record, const char* tag, const char* value)
{
    return record.AddItem(std::make_unique<TagItem>(tag, value));
}
