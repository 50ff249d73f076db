// An input that may be a ZIP archive, as the ZIP-aware import takes it: recognised, its main
// entry found and extracted to a temporary file, and each entry's size asked and its bytes
// read into memory, as the image steps fetch a record's pictures.

#include "fuzzinput.h"

#include "readers/zip/ziparchive.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("input.zip", data, size);
    ZipArchive archive(path.c_str());
    if (!archive.IsZipFile())
        return 0;
    std::string main;
    if (archive.FindMainEntry(main)) {
        if (auto extracted = archive.ExtractToTempFile(main.c_str(), "gxfuzz"))
            std::filesystem::remove(*extracted);
    }
    const int count = archive.EntryCount();
    std::string name;
    for (int i = 0; i < count && i < 64; ++i) {
        if (!archive.EntryName(i, name))
            continue;
        archive.HasEntry(name.c_str());
        if (archive.EntrySize(name.c_str()) > (1 << 20))
            continue;
        std::vector<unsigned char> memory;
        int bytes = 0;
        archive.ExtractToMemory(name.c_str(), memory, bytes);
    }
    return 0;
}
