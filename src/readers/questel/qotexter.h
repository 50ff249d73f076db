#pragma once
// QOTexter: the texter of a plain Questel-Orbit transcript. A line that begins with
// "Processing image" is an image reference: the host's session software writes such a line
// where it saved a record's drawing to a file beside the transcript, with the file's name
// after the prefix. A line of at least 18 characters (the prefix, a blank and one character
// of the name) names a file.

#include "readers/imagelinetexter.h"

#include <filesystem>
#include <iosfwd>
#include <utility>

class QOTexter : public ImageLineTexter {
public:
    static constexpr const char* kImageLinePrefix = "Processing image";
    static constexpr ImageLineForm kImageLine{kImageLinePrefix, 18};

    // in is not owned; folder is the transcript's own folder, the only place image files are
    // looked for.
    QOTexter(std::istream* in, std::filesystem::path folder)
        : ImageLineTexter(in, std::move(folder), kImageLine)
    {
    }
};
