#pragma once
// What every fuzz target shares: a private temporary folder for the process (the program's
// per-user temporary folder lies inside it, so extracted entries and working copies of one
// fuzzing process never meet another's), the input bytes written to a file for entry points
// that take a path, and the application object that readers ask for their settings.
//
// A target is one file under fuzz/targets/ that calls FuzzSetUp() from
// LLVMFuzzerInitialize when it needs the application object, and feeds the bytes to one
// entry point of the program in LLVMFuzzerTestOneInput.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Makes the process's temporary folder and, with withApplication, the application object
// over the folder of the target's executable (where the build puts the shipped definitions
// and groups files); argv0 is the target's argv[0]. Call once, from LLVMFuzzerInitialize.
void FuzzSetUp(const char* argv0, bool withApplication);

// The process's temporary folder.
const std::filesystem::path& FuzzFolder();

// Writes the bytes to the file name inside the process's temporary folder, replacing it, and
// returns its path.
std::filesystem::path FuzzWriteFile(std::string_view name, const std::uint8_t* data,
                                    std::size_t size);

// The bytes as text.
inline std::string FuzzText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
