// ZIP archives through the unzip layer: the central directory listed, every entry looked up
// by its name and streamed into memory, the first one also into a file.

#include "fuzzinput.h"

#include "platform/unzip.h"

#include <optional>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile("archive.zip", data, size);
    std::optional<Unzip> archive = Unzip::Open(path);
    if (!archive)
        return 0;
    constexpr std::uint64_t kCap = 1 << 20;
    const std::int64_t count = archive->EntryCount();
    for (std::int64_t i = 0; i < count && i < 64; ++i) {
        const std::optional<UnzipEntryInfo> info = archive->Info(i);
        if (!info)
            continue;
        archive->Locate(info->name);
        archive->ExtractToMemory(i, kCap);
        if (i == 0)
            archive->ExtractToFile(i, FuzzFolder() / "entry", kCap);
    }
    return 0;
}
