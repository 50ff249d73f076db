#pragma once
// STNTexter: the texter of a plain STN transcript. Besides the plain lines of AsciiTexter, a
// line that begins with "/ BINARY DATA /" is an image reference: STN's capture software writes
// such a line where it saved a structure diagram or figure of the record to a file beside the
// transcript, with the file's name after the prefix.

#include "readers/asciitexter.h"

#include <filesystem>
#include <iosfwd>
#include <string>

class STNTexter : public AsciiTexter {
public:
    static constexpr const char* kImageLinePrefix = "/ BINARY DATA /";

    // in is not owned; folder is the transcript's own folder, the only place image files are
    // looked for.
    STNTexter(std::istream* in, std::filesystem::path folder);

    // A non-empty line that begins with the image-line prefix is an image reference (kind 5).
    int Kind() override;
    // For an image line: the named file inside the transcript's folder. False for a line
    // naming nothing, and for a name that would lead out of the folder (an absolute or
    // network path, "..", a drive letter).
    bool GetImageReference(std::string& path) override;
};
