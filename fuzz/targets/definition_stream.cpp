// The persistent-stream loader of a stored database definition, as a chart keeps it: one
// DBInformation object with its tag table and record layouts, then copied as a chart copies
// it.

#include "fuzzstream.h"

#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    RegisterRecordStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReadStream(data, size, [](ipstream& is) {
        DBInformation info;
        is.readObject(info);
        const DBInformation copy(info);
    });
    return 0;
}
