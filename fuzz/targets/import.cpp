// A whole import with the shipped definitions: the registry's reader, the grouping by
// database, the definitions and edit rules of each group and the analysis of every record.

#include "fuzzinput.h"

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/tagdoc.h"

#include <memory>

namespace {
const DBDefinitionMap* Definitions()
{
    static const DBDefinitionMap index(DBDefinitionMap::DefinitionsFolder());
    return &index;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    RegisterReaders();
    RegisterAnalysisSteps();
    Definitions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("input.txt", data, size);
    ReaderRegistry::Instance().ClearExpectedReader();
    ImportRun run(*Definitions());
    run.GroupLines();
    if (run.Open(path) == ImportRun::OpenResult::Opened)
        run.Analyze([](std::unique_ptr<TagDoc>, const ImportGroup&) {});
    return 0;
}
