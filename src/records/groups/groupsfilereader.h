#pragma once
// GroupsFileReader: reads the first GROUP block of one groups file into a DBGroup. Malformed
// COLUMN lines and tokens are reported one by one in a message box captioned
// "Groups file warning" and skipped; reading goes on.
//
// Lines end at CR LF, LF or a lone CR, each counted as one line for the line numbers of the
// warnings, and are read whole however long. Empty lines, lines before the GROUP line and
// lines after its END are passed over.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class DBGroup;

class GroupsFileReader {
public:
    explicit GroupsFileReader(DBGroup& group);

    // Reads the file at path. False when it is not a regular file, cannot be opened or holds
    // no GROUP line; the group is then left as it was.
    bool ReadFile(const std::filesystem::path& path);
    // The same for an open stream.
    bool Read(std::istream& in);

private:
    bool FindGroupLine(std::streambuf& in);
    void ReadBlock(std::streambuf& in);
    void ReadMembers(const std::vector<std::string>& tokens, const char* keyword);
    void ReadEquate(const std::vector<std::string>& tokens);
    void ReadColumn(const std::vector<std::string>& tokens);
    void AddColumnEntry(const std::string& token, const std::string& canonical,
                        const std::string* label);

    DBGroup& group_;
    std::string line_;
    int lineNumber_ = 0;
    std::vector<std::string> members_; // the block's member codes, added once at its end
};
