#pragma once
// Test helpers for the US, JP and PCT patent steps: a registry filled by their module alone,
// the steps run by their registered names, and a record's items written as "tag|type|value",
// a paragraph item's value as "P:" and the text of each paragraph.

#include "analysis/uspat/uspatsteps.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const StepRegistry& USPatSteps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterUSPatSteps(r);
        return r;
    }();
    return registry;
}

inline std::vector<std::string> USPatItemLines(const TagDoc& record)
{
    std::vector<std::string> lines;
    for (const auto& item : record.Items()) {
        std::string line = item->GetTag() ? item->GetTag() : "(none)";
        line += '|' + std::to_string(item->GetType()) + '|';
        if (item->GetType() == TagItem::kTypeText) {
            if (item->GetText())
                for (const TagItemPara& para : item->GetText()->Paragraphs())
                    line += "P:" + para.text;
        } else {
            line += item->GetString() ? item->GetString() : "-";
        }
        lines.push_back(line);
    }
    return lines;
}

// The outcome of one step call.
struct USPatStepResult {
    bool consumed = false;
    std::string text;
    std::vector<std::string> items;
};

// Runs the registered field step; fails the test when there is none.
inline USPatStepResult RunUSPatFieldStep(const char* name, const std::string& tag,
                                         std::string text, const char* arg = "")
{
    const ProcStepReg* reg = USPatSteps().FindProcStep(name);
    EXPECT_TRUE(reg && reg->fieldStep) << name;
    if (!reg || !reg->fieldStep)
        return {false, text, {}};
    TagDoc record;
    const bool consumed = reg->fieldStep(&record, tag, text, arg);
    return {consumed, text, USPatItemLines(record)};
}

inline IntermediateStepFn USPatIntermediateStep(const char* name)
{
    const ProcStepReg* reg = USPatSteps().FindProcStep(name);
    EXPECT_TRUE(reg && reg->intermediateStep) << name;
    return reg ? reg->intermediateStep : nullptr;
}
