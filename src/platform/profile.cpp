#include "platform/profile.h"

#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/uniquefd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t npos = std::string_view::npos;

std::string_view Trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// One line of the file as the profile functions see it. Lines of other kinds (blank,
// ";" comments, text without "=") are kept when the file is rewritten but hold no value.
struct IniLine {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view name;
    std::string_view value;
    std::size_t valueStart = 0; // where the value starts within the line (after "=" and blanks)
};

IniLine Classify(std::string_view line)
{
    IniLine result;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == npos || line[start] == ';')
        return result;
    if (line[start] == '[') {
        const std::size_t close = line.rfind(']');
        if (close != npos && close > start) {
            result.kind = IniLine::Section;
            result.name = Trim(line.substr(start + 1, close - start - 1));
        }
        return result;
    }
    const std::size_t eq = line.find('=', start);
    if (eq == npos)
        return result;
    result.kind = IniLine::Entry;
    result.name = Trim(line.substr(start, eq - start));
    result.valueStart = std::min(line.find_first_not_of(" \t", eq + 1), line.size());
    result.value = Trim(line.substr(eq + 1));
    return result;
}

// Lines end at LF; a CR before it belongs to the line break, not to the text.
template <class Line>
std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == npos ? std::string_view{} : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

// Where a section's lines are: [begin, end). Lines before the first header form the
// nameless section "", which always exists; a named one exists when its header does, and
// only its first occurrence counts, as with the classic functions.
struct SectionRange {
    bool found = false;
    std::size_t header = npos; // npos for the nameless section
    std::size_t begin = 0;
    std::size_t end = 0;
};

template <class Line>
SectionRange FindSection(const std::vector<Line>& lines, std::string_view name)
{
    SectionRange range;
    std::size_t i = 0;
    if (name.empty()) {
        range.found = true;
    } else {
        for (; i < lines.size(); ++i) {
            const IniLine line = Classify(lines[i]);
            if (line.kind == IniLine::Section && EqualsIgnoringAsciiCase(line.name, name))
                break;
        }
        if (i == lines.size())
            return range;
        range.found = true;
        range.header = i++;
    }
    range.begin = i;
    while (i < lines.size() && Classify(lines[i]).kind != IniLine::Section)
        ++i;
    range.end = i;
    return range;
}

// The stored text of a value: a NUL byte ends it (callers get C strings), and matching
// quotes around it are dropped.
std::string_view StoredValue(std::string_view value)
{
    value = Trim(value.substr(0, value.find('\0')));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::string_view> FindValue(const std::vector<std::string_view>& lines,
                                          std::string_view section, std::string_view key)
{
    const SectionRange range = FindSection(lines, section);
    if (!range.found)
        return std::nullopt;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const IniLine line = Classify(lines[i]);
        if (line.kind == IniLine::Entry && EqualsIgnoringAsciiCase(line.name, key))
            return StoredValue(line.value);
    }
    return std::nullopt;
}

enum class FileState { Missing, Unreadable, Read };

// The whole file, read only when it is a regular file: a device or a pipe given as the INI
// path must not make a read endless.
FileState ReadWholeFile(const std::string& path, std::string& bytes)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen())
        return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileState::Unreadable;
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0)
            return FileState::Read;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileState::Unreadable;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ReadProfileText(const std::string& iniPath)
{
    std::string bytes;
    if (ReadWholeFile(ResolveProfilePath(iniPath), bytes) != FileState::Read)
        bytes.clear();
    return bytes;
}

// Copies text into buffer, cut to size - 1 characters; returns the count copied.
int CopyText(std::string_view text, char* buffer, int size)
{
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    if (n > 0)
        std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Copies names as a list: each name NUL-terminated, one more NUL after the last. When the
// list does not fit, it is cut and ends with two NULs, and the count is size - 2.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size)
{
    std::string list;
    for (std::string_view name : names) {
        list.append(name);
        list += '\0';
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    if (list.size() + 1 <= static_cast<std::size_t>(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    std::memcpy(buffer, list.data(), static_cast<std::size_t>(size - 2));
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::vector<std::string_view> SectionNames(const std::vector<std::string_view>& lines)
{
    std::vector<std::string_view> names;
    for (std::string_view text : lines) {
        const IniLine line = Classify(text);
        const std::string_view name = line.name.substr(0, line.name.find('\0'));
        if (line.kind == IniLine::Section && !name.empty())
            names.push_back(name);
    }
    return names;
}

std::vector<std::string_view> KeyNames(const std::vector<std::string_view>& lines,
                                       std::string_view section)
{
    std::vector<std::string_view> names;
    const SectionRange range = FindSection(lines, section);
    for (std::size_t i = range.begin; range.found && i < range.end; ++i) {
        const IniLine line = Classify(lines[i]);
        const std::string_view name = line.name.substr(0, line.name.find('\0'));
        if (line.kind == IniLine::Entry && !name.empty())
            names.push_back(name);
    }
    return names;
}

// Names and values that would read back as something else (a line break starts a new
// line, "=" in a key moves the split, a leading "[" or ";" makes a header or a comment)
// are refused rather than written.
bool WritableSection(std::string_view name)
{
    return name.find_first_of("\r\n") == npos;
}

bool WritableKey(std::string_view key)
{
    return !key.empty() && key.front() != '[' && key.front() != ';'
        && key.find_first_of("\r\n=") == npos;
}

bool WritableValue(std::string_view value) { return value.find_first_of("\r\n") == npos; }

// Applies one write to the lines of the file.
void ApplyWrite(std::vector<std::string>& lines, std::string_view section, const char* key,
                const char* value)
{
    const SectionRange range = FindSection(lines, section);
    if (!key) {
        if (range.found)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(
                            range.header == npos ? range.begin : range.header),
                        lines.begin() + static_cast<std::ptrdiff_t>(range.end));
        return;
    }
    const std::string_view name = Trim(key);
    if (!value) {
        // Every copy goes, so that a later duplicate cannot resurface as the value.
        for (std::size_t i = range.end; range.found && i > range.begin; --i) {
            const IniLine line = Classify(lines[i - 1]);
            if (line.kind == IniLine::Entry && EqualsIgnoringAsciiCase(line.name, name))
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
        return;
    }
    for (std::size_t i = range.begin; range.found && i < range.end; ++i) {
        const IniLine line = Classify(lines[i]);
        if (line.kind == IniLine::Entry && EqualsIgnoringAsciiCase(line.name, name)) {
            lines[i] = lines[i].substr(0, line.valueStart) + value;
            return;
        }
    }
    const std::string entry = std::string(name) + "=" + value;
    if (!range.found) {
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next
    // header stays where it was.
    std::size_t at = range.end;
    while (at > range.begin && Trim(lines[at - 1]).empty())
        --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

} // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const std::string& iniPath)
{
    if (!buffer || size <= 0)
        return 0;
    const std::string text = ReadProfileText(iniPath);
    const auto lines = SplitLines<std::string_view>(text);
    if (!section)
        return CopyList(SectionNames(lines), buffer, size);
    if (!key)
        return CopyList(KeyNames(lines, Trim(section)), buffer, size);
    const auto value = FindValue(lines, Trim(section), Trim(key));
    if (value)
        return CopyText(*value, buffer, size);
    // Trailing blanks of a default are dropped, as the classic function does.
    std::string_view fallback = def ? std::string_view(def) : std::string_view{};
    return CopyText(fallback.substr(0, fallback.find_last_not_of(' ') + 1), buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int def,
                         const std::string& iniPath)
{
    if (!section || !key)
        return def;
    const std::string text = ReadProfileText(iniPath);
    const auto value = FindValue(SplitLines<std::string_view>(text), Trim(section), Trim(key));
    // An empty value counts as missing; any other value that is not a number reads as 0, as
    // the classic function reads it, so that "Enable=no" is off rather than the default.
    if (!value || value->empty())
        return def;
    std::string_view digits = *value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return 0;
    // Saturates instead of overflowing on absurdly long numbers.
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        number = std::min<long long>(number * 10 + (c - '0'), 1LL + INT_MAX);
    }
    if (negative)
        number = -number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& iniPath)
{
    if (!section || !WritableSection(section) || (key && !WritableKey(Trim(key)))
        || (value && !WritableValue(value)))
        return false;
    const std::string path = ResolveProfilePath(iniPath);
    std::string text;
    const FileState state = ReadWholeFile(path, text);
    if (state == FileState::Unreadable)
        return false; // never replace a file whose contents could not be kept
    if (state == FileState::Missing && (!key || !value))
        return true; // nothing to delete
    const std::size_t lf = text.find('\n');
    const std::string_view eol = lf != npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";

    auto lines = SplitLines<std::string>(text);
    ApplyWrite(lines, Trim(section), key, value);
    std::string updated;
    updated.reserve(text.size() + 64);
    for (const std::string& line : lines) {
        updated += line;
        updated += eol;
    }
    if (state == FileState::Read && updated == text)
        return true;
    return WriteFileAtomically(path, updated);
}

std::optional<std::string> ReadProfileValue(const std::string& section, const std::string& key,
                                            const std::string& iniPath)
{
    const std::string text = ReadProfileText(iniPath);
    const auto value = FindValue(SplitLines<std::string_view>(text), Trim(section), Trim(key));
    if (!value)
        return std::nullopt;
    return std::string(*value);
}

bool GetProfileBool(const char* section, const char* key, bool def, const std::string& iniPath)
{
    return GetPrivateProfileInt(section, key, def ? 1 : 0, iniPath) != 0;
}

bool WriteProfileBool(const char* section, const char* key, bool value,
                      const std::string& iniPath)
{
    return WritePrivateProfileString(section, key, value ? "1" : "0", iniPath);
}

std::string ResolveProfilePath(const std::string& iniPath)
{
    if (iniPath.empty() || iniPath.find('/') != std::string::npos)
        return iniPath;
    return (UserConfigFolder() / iniPath).string();
}
