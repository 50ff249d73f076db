// The STNReader alone over a plain transcript: recognition, scan and every record extracted.

#include "fuzzinput.h"
#include "fuzzreader.h"

#include "readers/stn/stnreader.h"

#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("input.txt", data, size);
    std::ifstream in(path, std::ios::binary);
    STNReader reader(&in, path.c_str());
    FuzzReadAll(reader);
    return 0;
}
