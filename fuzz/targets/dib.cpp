// The DIB decoder: a packed device-independent bitmap, as RTF pictures and clipboards give.

#include "fuzzinput.h"

#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingerror.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        ImgFromDIB(std::span<const std::uint8_t>(data, size));
    } catch (const XImagingError&) {
        // The decoder's answer to a damaged bitmap.
    }
    return 0;
}
