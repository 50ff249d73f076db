// Program entry. The main window is not part of the program yet: until it is, the entry runs
// the start-up that the core needs (application services, registrations, the definition
// index), reports what it found, and exits.
#include "analysis/registeranalysissteps.h"
#include "platform/gxapp.h"
#include "platform/paths.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    // Registrations come first, in the documented order, before anything can read a file.
    RegisterAnalysisSteps();
    RegisterReaders();
    RegisterRecordStreamables();

    gxApp app(ProgramDirectoryFromExecutable(argc > 0 ? argv[0] : nullptr));
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-I", 2) == 0 && argv[i][2] != '\0')
            app.SetIniPath(argv[i] + 2);

    const DBDefinitionMap* definitions = DBDefinitionMap::Instance();
    std::printf("%s: the core is built; the main window is not part of this build yet.\n",
                app.GetIdentity().ApplicationTitle().c_str());
    std::printf("Program directory: %s\n", app.ProgramDirectory());
    std::printf("Definitions: %s (%s)\n", DBDefinitionMap::DefinitionsFolder().c_str(),
                definitions ? "indexed" : "none");
    std::printf("Readers registered: %zu\n", ReaderRegistry::Instance().Count());
    DBDefinitionMap::FreeInstance();
    return 0;
}
