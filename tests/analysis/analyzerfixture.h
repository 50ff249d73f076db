#pragma once
// The common ground of the analyzer tests: the headless user interface, a registry holding
// the test steps, a cleaning reader and a database definition whose code picks the
// intermediate factory.

#include "analysis/recordanalyzer.h"
#include "analyzertesthelpers.h"
#include "records/definitions/dbinformation.h"
#include "records/headlessmessages.h"
#include "teststeps.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class AnalyzerFixture : public ::testing::Test {
protected:
    AnalyzerFixture() { teststeps::RegisterTestSteps(registry); }

    // Analyzes raw with rules for a database of that code.
    std::unique_ptr<TagDoc> Analyze(std::initializer_list<std::string> lines, RawRecord& raw,
                                    const char* code = "TEST")
    {
        rules = MakeRules(lines);
        db.SetDBCode(code);
        RecordAnalyzer analyzer(&reader, &db, rules.get(), registry);
        return analyzer.AnalyzeRecord(&raw);
    }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (const auto& message : ui.Messages())
            out.push_back(message.caption);
        return out;
    }

    HeadlessMessages ui;
    StepRegistry registry;
    CleaningReader reader;
    DBInformation db;
    std::unique_ptr<AnalysisRuleSet> rules;
};
