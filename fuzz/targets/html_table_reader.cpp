// The HTMLTableReader alone over an HTML table export: recognition, scan and every record extracted.

#include "fuzzreader.h"

#include "readers/html/htmltablereader.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReaderOverFile<HTMLTableReader>("input.htm", data, size);
    return 0;
}
