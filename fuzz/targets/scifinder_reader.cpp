// The SciFinderReader alone over a SciFinder tagged export: recognition, scan and every record extracted.

#include "fuzzreader.h"

#include "readers/scifinder/scifinderreader.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReaderOverFile<SciFinderReader>("input.txt", data, size);
    return 0;
}
