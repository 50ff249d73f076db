#pragma once
// Test helpers for the DWPI steps: a registry filled as the program fills it (generic and
// Dialog steps, then the DWPI module), the steps run by their registered names, and a
// record's items written as "tag|type|value", class lists as "tag|3|label=codes;...".

#include "analysis/dialog/dialogsteps.h"
#include "analysis/dwpi/dwpiabstractsteps.h"
#include "analysis/dwpi/dwpidialogsteps.h"
#include "analysis/dwpi/dwpiintermediate.h"
#include "analysis/dwpi/dwpitablesteps.h"
#include "analysis/generic/genericsteps.h"
#include "readers/rawrecorditem.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dwpitest {

using Lines = std::vector<std::string>;

inline const StepRegistry& Steps()
{
    static const StepRegistry registry = [] {
        StepRegistry r;
        RegisterGenericSteps(r);
        RegisterDialogSteps(r);
        RegisterDwpiDialogSteps(r);
        RegisterDwpiAbstractSteps(r);
        RegisterDwpiTableSteps(r);
        return r;
    }();
    return registry;
}

inline const ProcStepReg& Reg(const char* name)
{
    static const ProcStepReg none;
    const ProcStepReg* reg = Steps().FindProcStep(name);
    EXPECT_NE(reg, nullptr) << name;
    return reg ? *reg : none;
}

// One line per item; a class list shows its pairs as "label=codes", separated by ";".
inline Lines Items(const TagDoc& record)
{
    Lines lines;
    for (const auto& item : record.Items()) {
        std::string line = item->GetTag() ? item->GetTag() : "(none)";
        line += '|' + std::to_string(item->GetType()) + '|';
        if (item->GetType() == TagItem::kTypeClassList && item->GetClassList()) {
            bool first = true;
            for (const TagItemClassItem& pair : item->GetClassList()->Pairs()) {
                line += (first ? "" : ";") + pair.label + "=" + pair.value;
                first = false;
            }
        } else {
            line += item->GetString() ? item->GetString() : "-";
        }
        lines.push_back(line);
    }
    return lines;
}

// What one step did to its field and record.
struct Outcome {
    bool consumed = false;
    std::string text;
    Lines items;
};

inline Outcome RunField(const char* name, const std::string& tag, std::string text,
                        const char* arg = "")
{
    TagDoc record;
    const ProcStepReg& reg = Reg(name);
    EXPECT_NE(reg.fieldStep, nullptr) << name;
    if (!reg.fieldStep)
        return {};
    const bool consumed = reg.fieldStep(&record, tag, text, arg);
    return {consumed, text, Items(record)};
}

// Runs the intermediate step with the given intermediate on a record of the caller's.
inline bool RunIntermediate(const char* name, TagDoc& record, AnalysisIntermediate* im,
                            const std::string& tag, std::string& text, const char* arg = "")
{
    const ProcStepReg& reg = Reg(name);
    EXPECT_NE(reg.intermediateStep, nullptr) << name;
    if (!reg.intermediateStep)
        return false;
    return reg.intermediateStep(&record, im, tag, text, arg);
}

inline Outcome RunRaw(const char* name, const std::string& tag, std::string text,
                      bool formFeedLines = true)
{
    TagDoc record;
    RawRecordItem field("PN", text);
    field.formFeedLines = formFeedLines;
    const ProcStepReg& reg = Reg(name);
    EXPECT_NE(reg.rawItemStep, nullptr) << name;
    if (!reg.rawItemStep)
        return {};
    const bool consumed = reg.rawItemStep(&record, tag, &field);
    return {consumed, field.text, Items(record)};
}

} // namespace dwpitest
