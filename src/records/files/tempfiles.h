#pragma once
// The temporary folder and unique temporary files: working copies of charts (prefix "GXP")
// and the extracted main entry of a ZIP input ("GXD"). Both live in the user's own temporary
// folder (mode 0700, see platform/paths.h), where no other user can read or replace them.

#include <cstddef>
#include <string>

// Size of the path buffer that CreateTempFileName fills (the host's path limit).
inline constexpr std::size_t kTempPathBufferSize = 260;

// dir becomes the user's temporary folder with a trailing '/'; true when it is not empty.
// When the folder cannot be made (or is not safe), dir becomes empty and the result false.
bool GetTempDirectory(std::string& dir);

// Creates a new empty file "<prefix><unique part>.TMP" in that folder and sets path to its
// full path; false when no file can be made or the prefix names another folder. A null
// prefix counts as empty.
bool CreateTempFileName(const char* prefix, std::string& path);
// The same into a buffer of at least kTempPathBufferSize bytes; false for a null buffer, and
// false (the file removed again) when the path would not fit.
bool CreateTempFileName(const char* prefix, char* path);
