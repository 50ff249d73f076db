// The persistent-stream loader of a stored database definition, as a chart keeps it: one
// DBInformation object with its tag table and record layouts.

#include "fuzzinput.h"

#include "platform/pstream.h"
#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"

#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    RegisterRecordStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(FuzzText(data, size));
    ipstream is(in);
    try {
        DBInformation info;
        is.readObject(info);
        DBInformation copy(info);
    } catch (const XStreamError&) {
        // The loader's answer to a damaged stream.
    }
    return 0;
}
