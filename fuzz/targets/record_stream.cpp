// The persistent-stream loaders of the stored record classes (records, items, texts, class
// lists, dates, image references, definitions): objects read one after another, of whatever
// registered class the stream names, until the stream ends or is found corrupt.

#include "fuzzstream.h"

#include "records/document/recordstreamables.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    RegisterRecordStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReadStream(data, size, [size](ipstream& is) {
        // Each object takes at least one byte; the bound only keeps a fault from hanging here.
        for (std::size_t i = 0; i <= size && is.good() && is.remaining() > 0; ++i)
            is.readObjectPtr();
    });
    return 0;
}
