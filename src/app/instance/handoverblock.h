#pragma once
// The block in which a second start hands its files to the running instance: a four-byte
// mark "GXF1", then each absolute path followed by a NUL, then one more NUL (the form of a
// dropped-files block). Reading is bounded: a block that is too long, holds too many paths,
// lacks its mark or its end gives nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HandOverBlock {

constexpr std::size_t kMaxBytes = 1 << 20;
constexpr std::size_t kMaxPaths = 1000;

std::string Encode(const std::vector<std::string>& paths);
// The paths of a complete block; nothing for a block that is not (yet) complete or valid.
std::optional<std::vector<std::string>> Decode(std::string_view block);
// Whether block already holds its end (the empty path after the last one).
bool IsComplete(std::string_view block);

} // namespace HandOverBlock

// The arguments a second start hands over: from args[1] on, every argument that does not
// begin with a minus sign, wherever it stands, made absolute against workingFolder (the
// running instance has a working folder of its own).
std::vector<std::string> HandOverArguments(const std::vector<std::string>& args,
                                           const std::filesystem::path& workingFolder);
