#include "readers/imagepath.h"

#include "platform/text.h"

#include <string>
#include <vector>

namespace {

bool IsDriveLetter(std::string_view reference)
{
    return reference.size() >= 2 && IsAsciiAlpha(reference[0]) && reference[1] == ':';
}

// The parts of a path between its separators, without empty and "." parts.
std::vector<std::string_view> PathParts(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

} // namespace

std::optional<std::filesystem::path> ResolveImageReference(const std::filesystem::path& folder,
                                                           std::string_view reference)
{
    reference = TrimWhiteSpace(reference);
    if (folder.empty() || reference.empty() || reference.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string path(reference);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // A network path or a URL is never opened.
    const std::size_t scheme = path.find("://");
    const bool url = scheme != std::string::npos && !(scheme == 1 && IsDriveLetter(path));
    if (path.starts_with("//") || url)
        return std::nullopt;
    // A texter may have resolved the reference already: a path inside the folder is taken
    // as relative to it.
    std::string base = folder.generic_string();
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (path.size() > base.size() + 1 && path.starts_with(base) && path[base.size()] == '/')
        path.erase(0, base.size() + 1);
    // A transcript made on another machine names its pictures where they lay there
    // ("C:\Results\fig1.gif", "/home/x/fig1.gif"): they are looked for beside the transcript.
    const bool elsewhere = IsDriveLetter(path) || path.front() == '/';
    if (IsDriveLetter(path))
        path.erase(0, 2);
    // Any other ':' names an alternate stream or a scheme, never a plain file.
    if (path.find(':') != std::string::npos)
        return std::nullopt;

    std::vector<std::string_view> parts = PathParts(path);
    if (elsewhere && !parts.empty())
        parts.erase(parts.begin(), parts.end() - 1);
    // References relative to the transcript's folder may lead out of it ("..\fig1.gif");
    // their leading ".." parts are dropped, so the name resolves inside it.
    std::size_t up = 0;
    while (up < parts.size() && parts[up] == "..")
        ++up;
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(up));
    std::filesystem::path result = folder;
    for (const std::string_view part : parts) {
        if (part == "..")
            return std::nullopt; // a way up from inside stays refused
        result /= std::string(part);
    }
    if (parts.empty())
        return std::nullopt; // named only a folder
    return result;
}
