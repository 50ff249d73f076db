#pragma once
// Reads a database definition file line by line. Lines are read whole, however long, so
// that the tail of a long line is never taken for a line of its own; a line ends at LF, and a
// CR just before the LF goes with it (a lone CR stays in the line, where the value rules cut
// at it). A last line without line end is a line like any other.

#include <fstream>
#include <string>

class DefinitionFile {
public:
    explicit DefinitionFile(const std::string& path);
    DefinitionFile(const DefinitionFile&) = delete;
    DefinitionFile& operator=(const DefinitionFile&) = delete;

    // False when the file could not be opened.
    bool IsOpen() const { return in_.is_open(); }
    // The next line, without its line end; false at the end of the file.
    bool NextLine(std::string& line);

private:
    std::ifstream in_;
};
