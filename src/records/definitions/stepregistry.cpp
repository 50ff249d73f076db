/*
 * Keeps named step and factory records in three vectors and finds them again by name. The three
 * kinds of processing step all pass through AddProcStep, which also keeps a hash index from name
 * to position; post steps and factories have no index and are searched from the front. A null
 * name, a null function or a name already held is refused, and the return value is the only sign
 * of it. Found records are returned as pointers into the vectors, so a later registration of the
 * same kind may invalidate them. The free functions forward to one shared instance.
 */
#include "records/definitions/stepregistry.h"

#include <algorithm>
#include <utility>

namespace {

std::string TextOrEmpty(const char* text)
{
    return text ? std::string(text) : std::string();
}

template <typename Reg>
const Reg* FindByName(const std::vector<Reg>& list, const char* name)
{
    // Must come before the search, since comparing a std::string with a null char pointer is
    // undefined.
    if (!name)
        return nullptr;
    auto it = std::find_if(list.begin(), list.end(), [&](const Reg& reg) { return reg.name == name; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

bool StepRegistry::AddProcStep(ProcStepReg reg)
{
    // One emplace both tests for a duplicate and inserts. The size before the push_back is the
    // position the record will take: with 3 steps held, the new name maps to 3. The name is copied
    // here, so reg is still whole when it is moved below.
    if (!procIndex_.emplace(reg.name, procSteps_.size()).second)
        return false;
    procSteps_.push_back(std::move(reg));
    return true;
}

bool StepRegistry::RegisterProcStep(const char* name, const char* sourceFile, FieldStepFn step)
{
    if (!name || !step)
        return false;
    // The function pointers not assigned below keep their null defaults, which is how a reader of
    // the record tells the kinds apart.
    ProcStepReg reg{name, TextOrEmpty(sourceFile)};
    reg.fieldStep = step;
    return AddProcStep(std::move(reg));
}

bool StepRegistry::RegisterIntermediateStep(const char* name, const char* sourceFile,
                                            IntermediateStepFn step)
{
    if (!name || !step)
        return false;
    ProcStepReg reg{name, TextOrEmpty(sourceFile)};
    reg.intermediateStep = step;
    return AddProcStep(std::move(reg));
}

bool StepRegistry::RegisterRawItemStep(const char* name, const char* sourceFile, RawItemStepFn step)
{
    if (!name || !step)
        return false;
    ProcStepReg reg{name, TextOrEmpty(sourceFile)};
    reg.rawItemStep = step;
    return AddProcStep(std::move(reg));
}

bool StepRegistry::RegisterPostProcStep(const char* name, const char* sourceFile, PostStepFn step)
{
    if (!name || !step || FindPostProcStep(name))
        return false;
    postSteps_.push_back(PostProcReg{name, TextOrEmpty(sourceFile), step});
    return true;
}

bool StepRegistry::RegisterAIFactory(const char* databaseCode, AIFactoryFn factory)
{
    if (!databaseCode || !factory || FindAIFactory(databaseCode))
        return false;
    factories_.push_back(AIFactoryReg{databaseCode, factory});
    return true;
}

const ProcStepReg* StepRegistry::FindProcStep(const char* name) const
{
    if (!name)
        return nullptr;
    // NameHash and std::equal_to<> are transparent, so the lookup builds no temporary std::string.
    auto it = procIndex_.find(std::string_view(name));
    // Positions stay right while the vector grows because records are only appended, never removed
    // or reordered.
    return it == procIndex_.end() ? nullptr : &procSteps_[it->second];
}

const PostProcReg* StepRegistry::FindPostProcStep(const char* name) const
{
    return FindByName(postSteps_, name);
}

const AIFactoryReg* StepRegistry::FindAIFactory(const char* databaseCode) const
{
    return FindByName(factories_, databaseCode);
}

StepRegistry& StepRegistries()
{
    // Constructed on the first call, so the registry exists however early a caller registers
    // something.
    static StepRegistry registries;
    return registries;
}

bool RegisterProcStep(const char* name, const char* sourceFile, FieldStepFn step)
{
    return StepRegistries().RegisterProcStep(name, sourceFile, step);
}

bool RegisterIntermediateStep(const char* name, const char* sourceFile, IntermediateStepFn step)
{
    return StepRegistries().RegisterIntermediateStep(name, sourceFile, step);
}

bool RegisterRawItemStep(const char* name, const char* sourceFile, RawItemStepFn step)
{
    return StepRegistries().RegisterRawItemStep(name, sourceFile, step);
}

bool RegisterPostProcStep(const char* name, const char* sourceFile, PostStepFn step)
{
    return StepRegistries().RegisterPostProcStep(name, sourceFile, step);
}

bool RegisterAIFactory(const char* databaseCode, AIFactoryFn factory)
{
    return StepRegistries().RegisterAIFactory(databaseCode, factory);
}

const ProcStepReg* FindProcStep(const char* name)
{
    return StepRegistries().FindProcStep(name);
}

const PostProcReg* FindPostProcStep(const char* name)
{
    return StepRegistries().FindPostProcStep(name);
}

const AIFactoryReg* FindAIFactory(const char* databaseCode)
{
    return StepRegistries().FindAIFactory(databaseCode);
}
