#pragma once
// Crash-safe replacement of a whole file: the new contents are written beside the target,
// flushed to disk, and only then renamed over it, so a crash or a full disk leaves either
// the old file or the new one, never a half-written mix.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

// Writes bytes as the new contents of target. An existing file keeps its permission bits;
// a new one gets those of any new file of the user (NewFileMode). When target is a symbolic link the
// file it points to is replaced and the link stays. Returns false, leaving target as it was
// and no stray file beside it, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same with the new contents written by writeContent into the open descriptor of the new
// file (for contents too large to hold in memory, such as a copy of another file); its false
// fails the replacement like any other step.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::function<bool(int fd)>& writeContent);

// Writes every byte to the descriptor, going on after interruptions; false when a write fails.
bool WriteAllBytes(int fd, std::string_view bytes);

// The permission bits a file made with mode 0666 gets under the process's umask.
mode_t NewFileMode();
