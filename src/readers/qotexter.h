#pragma once
// QOTexter: the texter of a plain Questel-Orbit transcript. Besides the plain lines of
// AsciiTexter, a line that begins with "Processing image" is an image reference: the host's
// session software writes such a line where it saved a record's drawing to a file beside the
// transcript, with the file's name after the prefix.

#include "readers/asciitexter.h"

#include <filesystem>
#include <iosfwd>
#include <string>

class QOTexter : public AsciiTexter {
public:
    static constexpr const char* kImageLinePrefix = "Processing image";

    // in is not owned; folder is the transcript's own folder, the only place image files are
    // looked for.
    QOTexter(std::istream* in, std::filesystem::path folder);

    // A non-empty line that begins with the image-line prefix is an image reference (kind 5).
    int Kind() override;
    // For an image line of at least 18 characters: the named file inside the transcript's
    // folder. False for a shorter line, and for a name that would lead out of the folder (an
    // absolute or network path, "..", a drive letter).
    bool GetImageReference(std::string& path) override;
};
