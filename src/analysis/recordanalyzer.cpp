/*
 * Builds a finished document from one raw record. Header values are copied first, then each field
 * passes through cleaning, default steps and the steps of its rule, or a plain path when no rule
 * names it. After the last field the intermediate writes what it gathered, and the post rules run
 * on the result. What changes during a record lives in a build object local to the call, passed
 * from method to method.
 */
#include "analysis/recordanalyzer.h"

#include "analysis/analysiserror.h"
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/stepdispatcher.h"
#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "records/definitions/analysisintermediate.h"
#include "records/definitions/analysisruleset.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"

#include <cstddef>
#include <utility>

namespace {

// The date of a text, or none when the text is not a date: a text that does not parse must
// leave the record without a date rather than give it a made-up one.
std::unique_ptr<DateTime> ParsedDate(const std::string& text)
{
    // Starts undated so that a value can come only from the text; on failure the object is
    // discarded and null is returned.
    auto date = std::make_unique<DateTime>(DateTime::Undated());
    if (!date->ParseDateText(text))
        return nullptr;
    return date;
}

void AddParagraph(TagItemText& paragraphs, int kind, const std::string& text)
{
    switch (kind) {
    case RawTextPara::kHeading:
        paragraphs.AddHeading(text);
        break;
    case RawTextPara::kRunInHeading:
        paragraphs.AddRunInHeading(text);
        break;
    case RawTextPara::kSubheading:
        paragraphs.AddSubheading(text);
        break;
    // A kind without a case of its own is kept as plain text, so no paragraph is lost.
    default:
        paragraphs.AddText(text);
        break;
    }
}

} // namespace

// The state of one record under analysis. The two flags make the first source win: the header sets
// them before the fields are read, and a field may supply the accession number or date only while
// its flag is false. They follow what RecordAnalyzer sets itself; a step that calls SetAccession
// on the record does not change them.
struct RecordAnalyzer::RecordBuild {
    std::unique_ptr<TagDoc> record = std::make_unique<TagDoc>();
    std::unique_ptr<AnalysisIntermediate> intermediate;
    bool keySet = false;
    bool dateSet = false;
};

RecordAnalyzer::RecordAnalyzer(Reader* reader, DBInformation* dbInfo, AnalysisRuleSet* rules,
                               const StepRegistry& registry)
    : reader_(reader), dbInfo_(dbInfo), rules_(rules), registry_(registry)
{
    // Without database information or a code no factory is looked up, and records are analysed
    // without an intermediate.
    const char* code = dbInfo_ ? dbInfo_->GetDBCode() : nullptr;
    if (const AIFactoryReg* reg = code ? registry_.FindAIFactory(code) : nullptr)
        factory_ = reg->factory;
    if (!rules_)
        return;
    // In rule order, and never replacing a label already indexed: the first rule that names
    // a label, by its tag or its raw label, is the one found.
    for (const auto& rule : rules_->editRules) {
        if (!rule)
            continue;
        // A rule can be found by either of two labels. The index stores plain pointers to the
        // rules, so the rule set must outlive the analyzer and keep its rules in place.
        for (const std::string* label : {&rule->tag, &rule->rawLabel})
            if (!label->empty())
                ruleIndex_.emplace(*label, rule.get());
    }
}

const AnalysisItem* RecordAnalyzer::FindRule(const std::string& label) const
{
    // Up to a NUL, as the label a C string gives.
    const auto it = ruleIndex_.find(std::string_view(label.c_str()));
    return it == ruleIndex_.end() ? nullptr : it->second;
}

std::unique_ptr<TagDoc> RecordAnalyzer::AnalyzeRecord(RawRecord* raw) const
{
    // Database information, rules and a raw record are required, and null is returned without
    // them. A missing reader is accepted and only means that texts are not cleaned.
    if (!dbInfo_ || !rules_ || !raw)
        return nullptr;
    RecordBuild build;
    CopyHeader(*raw, build);
    build.intermediate = MakeIntermediate();
    const StepDispatcher dispatcher(registry_);
    // By position rather than through the record's own iteration, which a raw-item step may
    // move when it looks up another field of the record.
    for (std::size_t i = 0; i < raw->Items().size(); ++i)
        if (RawRecordItem* field = raw->Items()[i].get())
            AnalyzeField(*field, build, dispatcher);
    // Has to come before the post rules, so that they see the items the intermediate writes, such
    // as "PRD" and "DS".
    FinishIntermediate(build);
    for (const auto& rule : rules_->postRules)
        if (rule)
            dispatcher.RunPostRule(*rule, *build.record);
    return std::move(build.record);
}

void RecordAnalyzer::CopyHeader(const RawRecord& raw, RecordBuild& build) const
{
    TagDoc& record = *build.record;
    if (!raw.accessionNumber.empty()) {
        record.SetAccession(raw.accessionNumber.c_str());
        build.keySet = true;
    }
    if (!raw.recordDate.empty()) {
        // A header date that does not parse leaves dateSet false, so a publication date field can
        // still provide one.
        if (auto date = ParsedDate(raw.recordDate)) {
            record.SetDate(std::move(date));
            build.dateSet = true;
        }
    }
    if (!raw.copyright.empty())
        record.SetCopyright(raw.copyright.c_str());
    if (!raw.recordNumber.empty())
        record.SetRecordNumber(raw.recordNumber.c_str());
    if (!raw.url.empty())
        record.SetURL(raw.url.c_str());
}

std::unique_ptr<AnalysisIntermediate> RecordAnalyzer::MakeIntermediate() const
{
    // No factory is normal for a database without shared state; the steps then receive a null
    // intermediate.
    if (!factory_)
        return nullptr;
    return RunGuardedStage(DatabaseName(), kStageFactory, [this] { return factory_(); });
}

void RecordAnalyzer::AnalyzeField(RawRecordItem& field, RecordBuild& build,
                                  const StepDispatcher& dispatcher) const
{
    const AnalysisItem* rule = FindRule(field.name);
    // A rule decides by its own ignore flag. ignoreIfNoEdit applies only to fields that no rule
    // names.
    if (rule ? rule->ignore : rules_->ignoreIfNoEdit)
        return;
    // A copy, so that cleaning and rewriting leave the text of the raw field as it was read.
    std::string text = field.text;
    if (rule) {
        // True means that the steps consumed the field, so nothing more is added for it.
        if (ApplyRule(*rule, field, text, build, dispatcher))
            return;
    } else if (field.kind == RawRecordItem::kParagraphs && field.paragraphs) {
        // The paragraphs become an item of their own. Control still goes on to AddFieldText, which
        // adds nothing when the field's own text is blank.
        AddParagraphItem(field, build);
    } else if (field.kind != RawRecordItem::kImageFile) {
        CleanText(text, false, field.name);
    }
    AddFieldText(rule, field, text, build);
}

bool RecordAnalyzer::ApplyRule(const AnalysisItem& rule, RawRecordItem& field, std::string& text,
                               RecordBuild& build, const StepDispatcher& dispatcher) const
{
    // Cleaning comes first so that the default steps, and after them the rule's own steps, work on
    // cleaned text. The text of an image file field is not cleaned.
    if (field.kind != RawRecordItem::kImageFile)
        CleanText(text, rule.keepWhitespace, rule.target);
    dispatcher.RunDefaultSteps(rules_->defaultSteps, *build.record, rule.target, text);
    return dispatcher.RunRuleSteps(rule, *build.record, build.intermediate.get(), field, text);
}

void RecordAnalyzer::AddParagraphItem(const RawRecordItem& field, RecordBuild& build) const
{
    auto paragraphs = std::make_unique<TagItemText>();
    for (const RawTextPara& para : *field.paragraphs) {
        // Each paragraph is cleaned and collapsed separately, on a copy, which keeps its
        // boundaries and its kind.
        std::string text = para.text;
        CleanText(text, false, field.name);
        CollapseWhitespace(text);
        AddParagraph(*paragraphs, para.kind, text);
    }
    build.record->AddItem(std::make_unique<TagItem>(field.name.c_str(), std::move(paragraphs)));
}

void RecordAnalyzer::AddFieldText(const AnalysisItem* rule, const RawRecordItem& field,
                                  std::string& text, RecordBuild& build) const
{
    CollapseWhitespace(text);
    // Checked after collapsing: a text of blanks alone would otherwise give an empty item.
    if (text.empty())
        return;
    TagDoc& record = *build.record;
    // The first publication date field that parses wins. A failed parse leaves the flag unset, so
    // the next such field is tried.
    if (rule && rule->pubDate && !build.dateSet) {
        if (auto date = ParsedDate(text)) {
            record.SetDate(std::move(date));
            build.dateSet = true;
        }
    }
    // Applies only when neither the header nor an earlier key field has given an accession number;
    // the collapsed text is used.
    if (rule && rule->dbKey && !build.keySet) {
        record.SetAccession(text.c_str());
        build.keySet = true;
    }
    // With a rule the item goes under the rule's target, otherwise under the field's raw name.
    const std::string& tag = rule ? rule->target : field.name;
    // Stays last because it moves text away, while the date and accession number above still read
    // it.
    record.AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(text)));
}

void RecordAnalyzer::CleanText(std::string& text, bool keepWhitespace,
                               const std::string& target) const
{
    if (!reader_)
        return;
    RunGuardedStage(target, kStageCleanText, [&] { reader_->CleanText(text, keepWhitespace); });
}

void RecordAnalyzer::FinishIntermediate(RecordBuild& build) const
{
    if (!build.intermediate)
        return;
    RunGuardedStage(DatabaseName(), kStageFinish,
                    [&] { build.intermediate->Finish(build.record.get()); });
    // The intermediate and the collectors it owns end here, before the post rules run, and those
    // get only the record.
    build.intermediate.reset();
}

std::string RecordAnalyzer::DatabaseName() const
{
    // Falls back to an empty name, because a std::string must not be built from a null pointer.
    const char* code = dbInfo_ ? dbInfo_->GetDBCode() : nullptr;
    return code ? code : "";
}
