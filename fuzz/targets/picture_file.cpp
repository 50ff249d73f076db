// Picture files through the imaging layer, as the image steps open a record's image file:
// the format recognised from the bytes (JPEG, PNG, GIF and BMP decode through Qt, TIFF
// through libtiff), the file opened by its path, its header read, then its pixels decoded.

#include "fuzzinput.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingimage.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string format = RecogniseImageFormat(std::vector<std::uint8_t>(data, data + size));
    if (format.empty())
        return 0;
    const std::filesystem::path path = FuzzWriteFile("picture", data, size);
    try {
        ImgImage image = ImgOpenSolo(path, format);
        ImgGetInfo(image);
        ImgLoad(image);
        ImgGetInfo(image);
    } catch (const XImagingError&) {
        // The layer's answer to a damaged picture or one too large to hold.
    }
    return 0;
}
