#pragma once
// The image files that transcripts name (STN binary-data lines, Questel-Orbit image lines,
// Dialog image references, RTF INCLUDEPICTURE fields) lie beside the transcript. A name taken
// from the file is outside input, so it is resolved against the transcript's own folder only:
// leading ".." parts are dropped, absolute and drive-letter paths (written on the machine
// that made the transcript) give their bare file name in the folder, and network paths,
// inner "..", NUL bytes, URLs and other ':' names are refused, so a transcript can never make
// the program read a file elsewhere.

#include <filesystem>
#include <optional>
#include <string_view>

// The path of reference inside folder, or none when folder is empty or reference is blank or
// refused. Backslashes separate folders as on the host that wrote the transcript; blanks
// around the reference are dropped. Whether the file exists is not looked at.
std::optional<std::filesystem::path> ResolveImageReference(const std::filesystem::path& folder,
                                                           std::string_view reference);
