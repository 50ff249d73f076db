// The XMLReader alone over an XML export, with every recogniser: recognition, scan and every record extracted.

#include "fuzzreader.h"

#include "readers/xml/xmlreader.h"
#include "readers/xmlrecognizers/registerrecognizers.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    RegisterRecognizers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReaderOverFile<XMLReader>("input.xml", data, size);
    return 0;
}
