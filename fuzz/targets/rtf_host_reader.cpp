// The RTF host reader over an RTF file: it reads the info group, picks the transcript reader
// inside (from the process-wide registry, as in the program) and reads every record through
// the RTF texter.

#include "fuzzinput.h"
#include "fuzzreader.h"

#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "readers/rtf/rtfhostreader.h"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    RegisterReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("input.rtf", data, size);
    std::ifstream in(path, std::ios::binary);
    ReaderRegistry::Instance().ClearExpectedReader();
    RTFHostReader reader(&in, path.c_str());
    reader.registry = &ReaderRegistry::Instance();
    FuzzReadAll(reader);
    return 0;
}
