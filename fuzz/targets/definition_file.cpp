// The definition-file loader: a "DB*.DEF" file indexed with the folder's other files, its
// database section loaded and the edit rules of every host label it lists.

#include "fuzzinput.h"

#include "records/definitions/analysisruleset.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    std::filesystem::create_directory(FuzzFolder() / "definitions");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("definitions/DBFUZZ.DEF", data, size);
    std::unique_ptr<DBInformation> loaded = LoadDatabaseDefinition(path.string());
    const DBDefinitionMap index(path.parent_path());
    for (const DBHostMapItem& label : index.Labels()) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        LoadHostRules(index, label, info, rules);
    }
    return 0;
}
