#include "records/groups/groupsfilereader.h"

#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "records/groups/dbgroup.h"
#include "records/messageformat.h"

#include <fstream>
#include <istream>
#include <string_view>
#include <system_error>

namespace {

constexpr int kWarningCaption = 36300;
constexpr int kExpectingCanonical = 36301;
constexpr int kExpectingEquals = 36302;
constexpr int kExpectingSlash = 36303;
constexpr int kExpectingTag = 36304;

using Traits = std::char_traits<char>;

// One line without its line end; false only at the end of the input with nothing read, so an
// empty line is a line like any other. CR LF, LF and a lone CR each end one line. Not
// LineReader: it takes a run of CRs as one line end, so an empty line in a file with CR line
// ends would vanish and every warning after it would name the wrong line.
bool ReadLine(std::streambuf& in, std::string& line)
{
    line.clear();
    Traits::int_type c = in.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof()))
        return false;
    for (; !Traits::eq_int_type(c, Traits::eof()); c = in.sbumpc()) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (in.sgetc() == '\n')
                in.sbumpc();
            break;
        }
        line.push_back(Traits::to_char_type(c));
    }
    return true;
}

constexpr bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(line, start, i - start);
    }
    return tokens;
}

// Keywords are recognised at the start of the line ignoring case; the blank that follows
// most of them is part of the keyword.
bool BeginsWith(const std::string& line, std::string_view keyword)
{
    return line.size() >= keyword.size()
           && EqualsIgnoringAsciiCase(std::string_view(line).substr(0, keyword.size()), keyword);
}

bool IsLabel(const std::string& token)
{
    return token.size() >= 3 && token.front() == '(' && token.back() == ')';
}

// The one place where the reader's warnings leave it: a message box with an OK button and no
// owner window.
void ShowGroupsFileWarning(int formatId, const std::vector<MessageArg>& args)
{
    MessageBoxRequest request;
    request.caption = ResourceString(kWarningCaption);
    request.text = FormatMessageText(ResourceString(formatId), args);
    request.buttons = MessageButtons::Ok;
    UserInterface().ShowMessageBox(request);
}

} // namespace

GroupsFileReader::GroupsFileReader(DBGroup& group) : group_(group) {}

bool GroupsFileReader::ReadFile(const std::filesystem::path& path)
{
    // Only a regular file: a folder or a pipe under the file's name must not stall the load.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return Read(in);
}

bool GroupsFileReader::Read(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (!buffer)
        return false;
    lineNumber_ = 0;
    if (!FindGroupLine(*buffer))
        return false;
    ReadBlock(*buffer);
    group_.AddMembers(std::move(members_));
    members_.clear();
    return true;
}

bool GroupsFileReader::FindGroupLine(std::streambuf& in)
{
    constexpr std::string_view keyword = "GROUP ";
    while (ReadLine(in, line_)) {
        ++lineNumber_;
        if (BeginsWith(line_, keyword)) {
            group_.SetName(std::string(TrimWhiteSpace(std::string_view(line_).substr(keyword.size()))));
            return true;
        }
    }
    return false;
}

void GroupsFileReader::ReadBlock(std::streambuf& in)
{
    while (ReadLine(in, line_)) {
        ++lineNumber_;
        if (BeginsWith(line_, "CONTAINS "))
            ReadMembers(Tokens(line_), "CONTAINS");
        else if (BeginsWith(line_, "ADDS "))
            ReadMembers(Tokens(line_), "ADDS");
        else if (BeginsWith(line_, "EQUATE "))
            ReadEquate(Tokens(line_));
        else if (BeginsWith(line_, "COLUMN "))
            ReadColumn(Tokens(line_));
        else if (BeginsWith(line_, "END")) {
            group_.SetLoaded(true);
            return;
        }
    }
}

// The first token is the keyword in whatever case it was written, so a lower-case keyword
// never becomes a member code; the keyword repeated in capitals further on is skipped too.
void GroupsFileReader::ReadMembers(const std::vector<std::string>& tokens, const char* keyword)
{
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i] != keyword)
            members_.push_back(tokens[i]);
}

// EQUATE alias "=" codes: the third token stands where the "=" belongs whatever it holds.
void GroupsFileReader::ReadEquate(const std::vector<std::string>& tokens)
{
    if (tokens.size() < 4)
        return;
    group_.AddEquivalent(tokens[1], std::vector<std::string>(tokens.begin() + 3, tokens.end()));
}

// COLUMN canonical ["(" label ")"] "=" DB/TAG ...
void GroupsFileReader::ReadColumn(const std::vector<std::string>& tokens)
{
    if (tokens.size() < 2) {
        ShowGroupsFileWarning(kExpectingCanonical, {static_cast<long long>(lineNumber_)});
        return;
    }
    const std::string& canonical = tokens[1];
    std::size_t next = 2;
    const std::string* label = nullptr;
    if (next < tokens.size() && IsLabel(tokens[next]))
        label = &tokens[next++];
    if (next >= tokens.size() || tokens[next] != "=") {
        ShowGroupsFileWarning(kExpectingEquals, {static_cast<long long>(lineNumber_)});
        return;
    }
    for (++next; next < tokens.size(); ++next)
        AddColumnEntry(tokens[next], canonical, label);
}

void GroupsFileReader::AddColumnEntry(const std::string& token, const std::string& canonical,
                                      const std::string* label)
{
    const std::size_t slash = token.find('/');
    if (slash == std::string::npos) {
        ShowGroupsFileWarning(kExpectingSlash, {token, static_cast<long long>(lineNumber_)});
        return;
    }
    if (slash + 1 == token.size()) {
        ShowGroupsFileWarning(kExpectingTag, {token, static_cast<long long>(lineNumber_)});
        return;
    }
    DBGroup::groupColumnMap entry;
    entry.database = token.substr(0, slash);
    entry.tag = token.substr(slash + 1);
    entry.canonical = canonical;
    if (label) {
        entry.hasLabel = true;
        entry.label = label->substr(1, label->size() - 2);
    }
    group_.AddColumn(std::move(entry));
}
