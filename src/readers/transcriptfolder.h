#pragma once
// The folder of a transcript, where the host's capture software put the image files the
// transcript names. Image references are resolved against it only (ResolveImageReference).

#include <filesystem>

// The absolute folder holding the file at path; a bare file name lies in the working folder.
// Empty for a null or empty path.
std::filesystem::path TranscriptFolder(const char* path);
