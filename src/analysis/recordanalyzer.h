#pragma once
// RecordAnalyzer: the analysis context of one database of an import: the reader that read
// the input (it cleans each field's text), the database's definition (its code selects the
// per-record intermediate) and the edit rules of its host section. AnalyzeRecord turns one
// raw record into a new TagDoc:
//
//   1. the raw record's header values (accession, date, copyright, record number, URL);
//   2. a new intermediate from the factory registered under the database's code, if any;
//   3. every raw field through the first edit rule that names it: cleaning, the default
//      steps, the rule's own steps, and the field's text as an item unless a step consumed it;
//      fields without rule become items under their own name (paragraph fields as text);
//   4. the intermediate's Finish, after which it is deleted;
//   5. the post rules on the finished record.
//
// Failures are reported as analysiserror.h says. A fatal one leaves AnalyzeRecord as the
// exception that caused it, after the report; the record being built and its intermediate are
// then destroyed whole, and the analyzer stays usable for the next record.
//
// The analyzer owns nothing and keeps no state between records.

#include "records/definitions/stepregistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class AnalysisIntermediate;
class AnalysisItem;
class AnalysisRuleSet;
class DBInformation;
class RawRecord;
class RawRecordItem;
class Reader;
class StepDispatcher;
class TagDoc;

class RecordAnalyzer {
public:
    // Any pointer may be null; none is owned and each must outlive the analyzer (the rules
    // unchanged: their labels are indexed here, once). The steps
    // and the intermediate factory are found in registry (the process-wide registries unless
    // a test gives its own), the factory once, here.
    RecordAnalyzer(Reader* reader, DBInformation* dbInfo, AnalysisRuleSet* rules,
                   const StepRegistry& registry = StepRegistries());
    RecordAnalyzer(const RecordAnalyzer&) = delete;
    RecordAnalyzer& operator=(const RecordAnalyzer&) = delete;

    // A new record owned by the caller; null when the definition, the rules or raw is
    // missing. raw stays the caller's; raw-item steps may take pictures out of its fields.
    std::unique_ptr<TagDoc> AnalyzeRecord(RawRecord* raw) const;

    // The intermediate factory of the database's code, or null.
    AIFactoryFn Factory() const { return factory_; }

private:
    struct RecordBuild; // one record under construction

    // The first edit rule whose tag or raw label is label, as FindAnalysisItem gives it.
    const AnalysisItem* FindRule(const std::string& label) const;
    void CopyHeader(const RawRecord& raw, RecordBuild& build) const;
    std::unique_ptr<AnalysisIntermediate> MakeIntermediate() const;
    void AnalyzeField(RawRecordItem& field, RecordBuild& build,
                      const StepDispatcher& dispatcher) const;
    bool ApplyRule(const AnalysisItem& rule, RawRecordItem& field, std::string& text,
                   RecordBuild& build, const StepDispatcher& dispatcher) const;
    void AddParagraphItem(const RawRecordItem& field, RecordBuild& build) const;
    void AddFieldText(const AnalysisItem* rule, const RawRecordItem& field, std::string& text,
                      RecordBuild& build) const;
    void CleanText(std::string& text, bool keepWhitespace, const std::string& target) const;
    void FinishIntermediate(RecordBuild& build) const;
    std::string DatabaseName() const;

    Reader* reader_;
    DBInformation* dbInfo_;
    AnalysisRuleSet* rules_;
    const StepRegistry& registry_;
    AIFactoryFn factory_ = nullptr;
    // Every field of every record looks up its rule: by label, the first rule of each.
    std::unordered_map<std::string_view, const AnalysisItem*> ruleIndex_;
};
