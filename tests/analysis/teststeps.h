#pragma once
// Small processing steps for the analyzer tests, registered into a registry of the test's
// own. Each leaves a trace the test can read in the record: an item or a changed text.

#include "analysis/xstringindexerror.h"
#include "platform/xgrallixexception.h"
#include "readers/rawrecorditem.h"
#include "records/definitions/analysisintermediate.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace teststeps {

// Intermediates alive now and made so far: the error tests check that none outlives its
// record.
inline int liveIntermediates = 0;
inline int madeIntermediates = 0;

class CountingIntermediate : public AnalysisIntermediate {
public:
    CountingIntermediate()
    {
        ++liveIntermediates;
        ++madeIntermediates;
    }
    ~CountingIntermediate() override { --liveIntermediates; }
    bool Finish(TagDoc* record) override
    {
        std::string joined;
        for (const std::string& text : gathered)
            joined += (joined.empty() ? "" : ",") + text;
        record->AddItem(std::make_unique<TagItem>("IM", joined.c_str()));
        return true;
    }
    std::vector<std::string> gathered;
};

class FailingFinishIntermediate : public CountingIntermediate {
public:
    bool Finish(TagDoc*) override { throw std::runtime_error("finish failed"); }
};

// Another family's intermediate, which the gathering step must leave alone.
class ForeignIntermediate : public AnalysisIntermediate {
public:
    bool Finish(TagDoc* record) override
    {
        record->AddItem(std::make_unique<TagItem>("FOREIGN", "finished"));
        return true;
    }
};

inline std::unique_ptr<AnalysisIntermediate> MakeCounting()
{
    return std::make_unique<CountingIntermediate>();
}
inline std::unique_ptr<AnalysisIntermediate> MakeFailingFinish()
{
    return std::make_unique<FailingFinishIntermediate>();
}
inline std::unique_ptr<AnalysisIntermediate> MakeForeign()
{
    return std::make_unique<ForeignIntermediate>();
}
inline std::unique_ptr<AnalysisIntermediate> FailingFactory()
{
    throw XGrallixException(31534, "factory", nullptr);
}

inline bool Upper(TagDoc*, const std::string&, std::string& text, const char*)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return false;
}
inline bool Append(TagDoc*, const std::string&, std::string& text, const char* argument)
{
    text += argument;
    return false;
}
inline bool Empty(TagDoc*, const std::string&, std::string& text, const char*)
{
    text.clear();
    return false;
}
// Consumes the field into an item of its own.
inline bool Consume(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    record->AddItem(std::make_unique<TagItem>(tag.c_str(), ("consumed:" + text).c_str()));
    return true;
}
// Logs that it ran and claims the field; as a default step its claim must be ignored.
inline bool LogDefault(TagDoc* record, const std::string& tag, std::string&, const char*)
{
    record->AddItem(std::make_unique<TagItem>("LOG", ("default:" + tag).c_str()));
    return true;
}
inline bool Gather(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                   std::string& text, const char*)
{
    auto* own = dynamic_cast<CountingIntermediate*>(intermediate);
    if (!own)
        return false;
    own->gathered.push_back(text);
    return true;
}
// Takes the raw field: its name, kind and picture size go into an item, the picture is
// taken out of the field.
inline bool TakeRaw(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    const std::vector<unsigned char> picture = field->TakeMemory();
    const std::string value = "raw:" + field->name + ":" + std::to_string(field->kind) + ":" +
                              std::to_string(picture.size()) + ":" + field->text;
    record->AddItem(std::make_unique<TagItem>(tag.c_str(), value.c_str()));
    return true;
}
// Looks up another field of the raw record, which moves the record's own iteration.
inline bool LookAround(TagDoc*, const std::string&, RawRecordItem* field)
{
    if (field->owner)
        field->owner->FindItem("no such field");
    return false;
}

inline bool IndexError(TagDoc*, const std::string&, std::string&, const char*)
{
    throw std::out_of_range("position 6 is past the end of a text of 6");
}
inline bool StepIndexError(TagDoc*, const std::string&, std::string&, const char*)
{
    throw XStringIndexError();
}
inline bool Fatal(TagDoc*, const std::string&, std::string&, const char*)
{
    throw XGrallixException(31534, "dummy exception", nullptr);
}
inline bool OtherError(TagDoc*, const std::string&, std::string&, const char*)
{
    throw std::runtime_error("not a message exception");
}
inline bool ThrowInt(TagDoc*, const std::string&, std::string&, const char*)
{
    throw 42;
}
inline bool RawIndexError(TagDoc*, const std::string&, RawRecordItem*)
{
    throw std::out_of_range("raw index");
}
inline bool GatherFatal(TagDoc*, AnalysisIntermediate*, const std::string&, std::string&,
                        const char*)
{
    throw XMessage("intermediate step failed");
}

inline void PostAppend(TagDoc*, TagItem* item, const char* argument)
{
    item->SetString((std::string(item->GetString() ? item->GetString() : "") + argument).c_str());
}
inline void PostDelete(TagDoc* record, TagItem* item, const char*)
{
    record->RemoveItem(item);
}
inline void PostThrow(TagDoc*, TagItem*, const char*)
{
    throw XMessage("post step failed");
}

// Registers every step above under its own name, and the factories under the database
// codes "COUNT", "FAILFACTORY", "FAILFINISH" and "FOREIGN".
inline void RegisterTestSteps(StepRegistry& registry)
{
    const char* source = "tests/analysis";
    registry.RegisterProcStep("Upper", source, Upper);
    registry.RegisterProcStep("Append", source, Append);
    registry.RegisterProcStep("Empty", source, Empty);
    registry.RegisterProcStep("Consume", source, Consume);
    registry.RegisterProcStep("LogDefault", source, LogDefault);
    registry.RegisterIntermediateStep("Gather", source, Gather);
    registry.RegisterRawItemStep("TakeRaw", source, TakeRaw);
    registry.RegisterRawItemStep("LookAround", source, LookAround);
    registry.RegisterProcStep("IndexError", source, IndexError);
    registry.RegisterProcStep("StepIndexError", source, StepIndexError);
    registry.RegisterProcStep("Fatal", source, Fatal);
    registry.RegisterProcStep("OtherError", source, OtherError);
    registry.RegisterProcStep("ThrowInt", source, ThrowInt);
    registry.RegisterRawItemStep("RawIndexError", source, RawIndexError);
    registry.RegisterIntermediateStep("GatherFatal", source, GatherFatal);
    registry.RegisterPostProcStep("PostAppend", source, PostAppend);
    registry.RegisterPostProcStep("PostDelete", source, PostDelete);
    registry.RegisterPostProcStep("PostThrow", source, PostThrow);
    registry.RegisterAIFactory("COUNT", MakeCounting);
    registry.RegisterAIFactory("FAILFACTORY", FailingFactory);
    registry.RegisterAIFactory("FAILFINISH", MakeFailingFinish);
    registry.RegisterAIFactory("FOREIGN", MakeForeign);
}

} // namespace teststeps
