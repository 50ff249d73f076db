#pragma once
// The registries of named processing steps, post-processing steps and per-record intermediate
// factories. An edit rule names a step after "^PROC="; the analysis engine finds it here by
// that exact name while it analyses a record, and asks for the intermediate factory of the
// record's database code before the record's first field.
//
// Filling: nothing registers itself through static initialisation. RegisterAnalysisSteps()
// (analysis/registeranalysissteps.h) is called once at start-up and calls every analysis
// module's registration function in a fixed order, the engine's generic steps first. The
// first registration of a name wins, so that order decides clashes; a later registration of
// a name already present in the same registry is ignored without a message.
//
// The three lists live in one StepRegistry. The process-wide one (StepRegistries()) is what
// the free functions below use; tests may make registries of their own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AnalysisIntermediate;
class RawRecordItem;
class TagDoc;
class TagItem;

// A step on the field's text: record being built, output tag, field text (may be rewritten in
// place), argument (never null, possibly empty). True when the step consumed the field and
// wrote its own items; false when the engine is to add the text under the output tag.
using FieldStepFn = bool (*)(TagDoc* record, const std::string& outputTag, std::string& text,
                             const char* argument);
// The same with the record's intermediate; called only when the record has one.
using IntermediateStepFn = bool (*)(TagDoc* record, AnalysisIntermediate* intermediate,
                                    const std::string& outputTag, std::string& text,
                                    const char* argument);
// A step given the raw field itself instead of its text.
using RawItemStepFn = bool (*)(TagDoc* record, const std::string& outputTag, RawRecordItem* field);
// A step on the finished record and the item its post rule selected.
using PostStepFn = void (*)(TagDoc* record, TagItem* item, const char* argument);
// Makes a new intermediate for one record; the caller owns it.
using AIFactoryFn = std::unique_ptr<AnalysisIntermediate> (*)();

// One processing step. Exactly one of the three functions is set.
struct ProcStepReg {
    std::string name;       // as written after "^PROC="
    std::string sourceFile; // the registering module, for diagnostics only
    FieldStepFn fieldStep = nullptr;
    IntermediateStepFn intermediateStep = nullptr;
    RawItemStepFn rawItemStep = nullptr;
};

struct PostProcReg {
    std::string name;
    std::string sourceFile;
    PostStepFn postStep = nullptr;
};

// One intermediate factory, under a database code as DBInformation::GetDBCode gives it. One
// factory may be registered under several codes.
struct AIFactoryReg {
    std::string name;
    AIFactoryFn factory = nullptr;
};

class StepRegistry {
public:
    // Each adds a record unless its registry already holds the name (compared exactly);
    // true when it was added. Field, intermediate and raw-item steps share one name space.
    bool RegisterProcStep(const char* name, const char* sourceFile, FieldStepFn step);
    bool RegisterIntermediateStep(const char* name, const char* sourceFile, IntermediateStepFn step);
    bool RegisterRawItemStep(const char* name, const char* sourceFile, RawItemStepFn step);
    bool RegisterPostProcStep(const char* name, const char* sourceFile, PostStepFn step);
    bool RegisterAIFactory(const char* databaseCode, AIFactoryFn factory);

    // The first record whose name equals the given one exactly (case-sensitive, in full);
    // null when none does or for a null name.
    const ProcStepReg* FindProcStep(const char* name) const;
    const PostProcReg* FindPostProcStep(const char* name) const;
    const AIFactoryReg* FindAIFactory(const char* databaseCode) const;

    // In order of registration.
    const std::vector<ProcStepReg>& ProcStepRegList() const { return procSteps_; }
    const std::vector<PostProcReg>& PostProcRegList() const { return postSteps_; }
    const std::vector<AIFactoryReg>& AIFactoryRegList() const { return factories_; }

private:
    bool AddProcStep(ProcStepReg reg);

    // Names to positions in procSteps_: the engine looks a step up for every rule of every
    // field, so the lookup must not grow with the number of modules registered.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> procIndex_;

    // Destroyed in reverse order: factories, post steps, processing steps.
    std::vector<ProcStepReg> procSteps_;
    std::vector<PostProcReg> postSteps_;
    std::vector<AIFactoryReg> factories_;
};

// The process-wide registries, empty until RegisterAnalysisSteps() fills them.
StepRegistry& StepRegistries();

// The process-wide registries' registration and lookup.
bool RegisterProcStep(const char* name, const char* sourceFile, FieldStepFn step);
bool RegisterIntermediateStep(const char* name, const char* sourceFile, IntermediateStepFn step);
bool RegisterRawItemStep(const char* name, const char* sourceFile, RawItemStepFn step);
bool RegisterPostProcStep(const char* name, const char* sourceFile, PostStepFn step);
bool RegisterAIFactory(const char* databaseCode, AIFactoryFn factory);
const ProcStepReg* FindProcStep(const char* name);
const PostProcReg* FindPostProcStep(const char* name);
const AIFactoryReg* FindAIFactory(const char* databaseCode);
