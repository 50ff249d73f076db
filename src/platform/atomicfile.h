#pragma once
// Crash-safe replacement of a whole file: the new contents are written beside the target,
// flushed to disk, and only then renamed over it, so a crash or a full disk leaves either
// the old file or the new one, never a half-written mix.

#include <filesystem>
#include <string_view>

// Writes bytes as the new contents of target. An existing file keeps its permission bits;
// a new one is readable and writable by its owner only. When target is a symbolic link the
// file it points to is replaced and the link stays. Returns false, leaving target as it was
// and no stray file beside it, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);
