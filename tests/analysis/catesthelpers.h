#pragma once
// Test helpers for the CA and CAplus steps: a registry filled as the program fills it up to
// the CA module, the CA steps run by their registered names, and items written as
// "tag|type|value" with the paragraphs of a paragraph item as "kind:text" ("B" before a
// bold paragraph's kind).

#include "analysis/ca/casteps.h"
#include "analysis/generic/genericsteps.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const StepRegistry& CaSteps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterGenericSteps(r);
        RegisterCaSteps(r);
        return r;
    }();
    return registry;
}

// The outcome of one CA field step.
struct CaFieldResult {
    bool consumed = false;
    std::string text;
};

inline CaFieldResult RunCaField(const char* name, TagDoc& record, const std::string& tag,
                                std::string text, const char* arg = "")
{
    const ProcStepReg* reg = CaSteps().FindProcStep(name);
    EXPECT_TRUE(reg && reg->fieldStep) << name;
    if (!reg || !reg->fieldStep)
        return {false, text};
    const bool consumed = reg->fieldStep(&record, tag, text, arg);
    return {consumed, text};
}

inline bool RunCaIntermediate(const char* name, TagDoc& record,
                              AnalysisIntermediate* intermediate, std::string text,
                              const char* arg)
{
    const ProcStepReg* reg = CaSteps().FindProcStep(name);
    EXPECT_TRUE(reg && reg->intermediateStep) << name;
    if (!reg || !reg->intermediateStep)
        return false;
    return reg->intermediateStep(&record, intermediate, "XX", text, arg);
}

inline std::string CaItemLine(const TagItem& item)
{
    std::string line = item.GetTag() ? item.GetTag() : "(none)";
    line += '|' + std::to_string(item.GetType()) + '|';
    if (item.GetString())
        line += item.GetString();
    if (item.GetText())
        for (const TagItemPara& para : item.GetText()->Paragraphs())
            line += "[" + std::string(para.bold ? "B" : "") + std::to_string(para.kind) + ":" +
                    para.text + "]";
    return line;
}

inline std::vector<std::string> CaItemLines(const TagDoc& record)
{
    std::vector<std::string> lines;
    for (const auto& item : record.Items())
        lines.push_back(CaItemLine(*item));
    return lines;
}
