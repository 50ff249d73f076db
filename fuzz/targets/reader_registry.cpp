// The reader registry with every reader: the registry chooses the reader of the file, as an
// import does, and that reader scans it and extracts every record.

#include "fuzzinput.h"
#include "fuzzreader.h"

#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    RegisterReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("input.txt", data, size);
    std::ifstream in(path, std::ios::binary);
    ReaderRegistry& registry = ReaderRegistry::Instance();
    registry.ClearExpectedReader();
    if (auto reader = registry.CreateReaderForFile(&in, path.c_str(), 0))
        FuzzScanAndExtract(*reader);
    return 0;
}
