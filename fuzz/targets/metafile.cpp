// The metafile decoder: the size a Windows metafile states for itself, and the metafile drawn
// at a small size the first two bytes choose (as a field's width and height would).

#include "fuzzinput.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingmetafile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const Metafile metafile(std::vector<std::uint8_t>(data + 2, data + size));
    try {
        MetafileNaturalSize(metafile);
        ImgFromWMF(metafile, width, height);
    } catch (const XImagingError&) {
        // The decoder's answer to a damaged metafile or one it does not draw.
    }
    return 0;
}
