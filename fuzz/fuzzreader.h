#pragma once
// The road of a file through a reader as the import takes it: recognition, the scan, then
// every located record extracted and every field's text cleaned.

#include "fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

class Reader;

// Runs the reader over its input; false when it does not recognise it (nothing else done).
bool FuzzReadAll(Reader& reader);
// The same after recognition, for a reader the registry chose (and so already recognised).
void FuzzScanAndExtract(Reader& reader);

// A reader of class R, made as the registry makes it (R(std::istream*, const char* path)),
// over the bytes written to the file name, run as FuzzReadAll runs it.
template <class R>
void FuzzReaderOverFile(std::string_view name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = FuzzWriteFile(name, data, size);
    std::ifstream in(path, std::ios::binary);
    R reader(&in, path.c_str());
    FuzzReadAll(reader);
}
