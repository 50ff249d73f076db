/*
 * Packs paths into one block of bytes and unpacks it at the other end. Encode and Decode share the
 * mark and the NUL rules, and Decode lets IsComplete find the end first. HandOverArguments
 * prepares the paths that go in.
 */
#include "app/instance/handoverblock.h"

namespace {

constexpr std::string_view kMark("GXF1", 4);

} // namespace

std::string HandOverBlock::Encode(const std::vector<std::string>& paths)
{
    std::string block(kMark);
    for (const std::string& path : paths) {
        // An empty path would end the block early; a NUL cannot be part of a path.
        if (path.empty() || path.find('\0') != std::string::npos)
            continue;
        block += path;
        block += '\0';
    }
    // For /a and /b the block is GXF1, /a, NUL, /b, NUL, NUL. Without paths it is the mark and one
    // NUL, which decodes to an empty list.
    block += '\0';
    return block;
}

bool HandOverBlock::IsComplete(std::string_view block)
{
    if (block.size() < kMark.size() + 1 || block.substr(0, kMark.size()) != kMark)
        return false;
    // The end is the first empty path: a NUL right after the mark or after another NUL.
    std::size_t at = kMark.size();
    while (at < block.size()) {
        const std::size_t nul = block.find('\0', at);
        if (nul == std::string_view::npos)
            return false;
        if (nul == at)
            return true;
        // For "GXF1/a" and one NUL this becomes 7, the block's size, so the loop ends and the
        // block counts as unfinished.
        at = nul + 1;
    }
    return false;
}

std::optional<std::vector<std::string>> HandOverBlock::Decode(std::string_view block)
{
    if (block.size() > kMaxBytes || !IsComplete(block))
        return std::nullopt;
    std::vector<std::string> paths;
    std::size_t at = kMark.size();
    for (;;) {
        // IsComplete has found an empty path ahead, so this search cannot miss.
        const std::size_t nul = block.find('\0', at);
        if (nul == at)
            break;
        // A thousand paths pass; one more refuses the whole block.
        if (paths.size() == kMaxPaths)
            return std::nullopt;
        paths.emplace_back(block.substr(at, nul - at));
        at = nul + 1;
    }
    return paths;
}

std::vector<std::string> HandOverArguments(const std::vector<std::string>& args,
                                           const std::filesystem::path& workingFolder)
{
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].empty() || args[i].front() == '-')
            continue;
        const std::filesystem::path path(args[i]);
        // From /data/docs, ../b becomes /data/b. This works on the text alone, so the file need
        // not exist.
        paths.push_back((path.is_absolute() ? path : workingFolder / path).lexically_normal().string());
    }
    return paths;
}
