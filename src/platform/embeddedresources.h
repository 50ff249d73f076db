#pragma once
// Files under resources/ that the build compiles into the program (see gx_embed_files).

#include <cstddef>
#include <string_view>

struct EmbeddedFile {
    const char* name;             // path relative to resources/, e.g. "strings/platform.txt"
    const unsigned char* data;    // the file's bytes, followed by a NUL
    std::size_t size;             // number of bytes, without the NUL
};

// The table ends with an entry whose name is null.
extern const EmbeddedFile gxEmbeddedFiles[];

// The bytes of an embedded file, or an empty view when there is none of that name.
std::string_view EmbeddedResource(std::string_view name);
