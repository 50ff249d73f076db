#pragma once
// STNTexter: the texter of a plain STN transcript. A line that begins with "/ BINARY DATA /"
// is an image reference: STN's capture software writes such a line where it saved a structure
// diagram or figure of the record to a file beside the transcript, with the file's name after
// the prefix. A line longer than the prefix names a file.

#include "readers/imagelinetexter.h"

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <utility>

class STNTexter : public ImageLineTexter {
public:
    static constexpr const char* kImageLinePrefix = "/ BINARY DATA /";
    static constexpr ImageLineForm kImageLine{kImageLinePrefix,
                                              std::string_view(kImageLinePrefix).size() + 1};

    // in is not owned; folder is the transcript's own folder, the only place image files are
    // looked for.
    STNTexter(std::istream* in, std::filesystem::path folder)
        : ImageLineTexter(in, std::move(folder), kImageLine)
    {
    }
};
