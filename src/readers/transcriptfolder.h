#pragma once
// The folder of a transcript, where the host's capture software put the image files the
// transcript names. The STN, Questel-Orbit and Dialog readers and the RTF host reader (for its
// texter) take it from the path they are made with; image references are resolved against it
// only (ResolveImageReference).

#include <filesystem>

// The absolute folder holding the file at path, in its plain form (no "." or ".." parts), so
// that every path made from it is plain too and a relative path is not taken twice by a
// reader that resolves a texter's path again. A bare file name lies in the working folder.
// Empty for a null or empty path.
std::filesystem::path TranscriptFolder(const char* path);
