/*
 * Turns a transcript's path into its folder, keeping the path as given when it cannot be made
 * absolute.
 */
#include "readers/transcriptfolder.h"

#include <system_error>

std::filesystem::path TranscriptFolder(const char* path)
{
    if (!path || !*path)
        return {};
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    return full.lexically_normal().parent_path();
}
