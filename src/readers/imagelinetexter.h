#pragma once
// ImageLineTexter: the texter of a plain transcript whose host writes an image line where its
// capture software saved a record's picture to a file beside the transcript: a line that
// begins with a fixed prefix and names the file after it. Such a line is an image reference
// (kind 5, with no paragraph end after it); every other line is plain, as in AsciiTexter.

#include "readers/asciitexter.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// How a host writes its image lines: the prefix they begin with (case-sensitive), and the
// length below which a line with that prefix names no file.
struct ImageLineForm {
    std::string_view prefix;
    std::size_t shortestLine;

    // A line that begins with the prefix: an image reference, whether it names a file or not.
    constexpr bool Begins(std::string_view line) const { return line.starts_with(prefix); }
    // The name after the prefix, for an image line long enough to name a file; blanks around
    // it are kept (the resolution drops them).
    constexpr std::optional<std::string_view> NameIn(std::string_view line) const
    {
        if (line.size() < shortestLine || !Begins(line))
            return std::nullopt;
        return line.substr(prefix.size());
    }
};

class ImageLineTexter : public AsciiTexter {
public:
    // in is not owned; folder is the transcript's own folder, the only place image files are
    // looked for. form's prefix must outlive the texter (the hosts' forms are constants).
    ImageLineTexter(std::istream* in, std::filesystem::path folder, ImageLineForm form);

    // A non-empty line that begins with the image-line prefix is an image reference (kind 5).
    int Kind() override;
    // For an image line long enough to name a file: the named file inside the transcript's
    // folder. False for a shorter line, and for a name that would lead out of the folder (an
    // absolute or network path, "..", a drive letter).
    bool GetImageReference(std::string& path) override;

private:
    ImageLineForm form_;
};
