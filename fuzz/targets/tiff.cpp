// The TIFF decoder: the first page's header fields, then its pixels.

#include "fuzzinput.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingtiff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        ReadTiffInfo(bytes);
        DecodeTiff(bytes);
    } catch (const XImagingError&) {
        // The decoder's answer to bytes that are not a readable TIFF.
    }
    return 0;
}
