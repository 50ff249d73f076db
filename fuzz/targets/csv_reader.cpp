// The CSVReader alone over a CSV or tab-separated export: recognition, scan and every record extracted.

#include "fuzzreader.h"

#include "readers/csv/csvreader.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReaderOverFile<CSVReader>("input.csv", data, size);
    return 0;
}
