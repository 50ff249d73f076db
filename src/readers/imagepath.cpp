#include "readers/imagepath.h"

#include "platform/text.h"

#include <string>

std::optional<std::filesystem::path> ResolveImageReference(const std::filesystem::path& folder,
                                                           std::string_view reference)
{
    reference = TrimWhiteSpace(reference);
    if (folder.empty() || reference.empty())
        return std::nullopt;
    // A ':' is a drive letter, a URL scheme or an alternate stream: never a plain file name.
    if (reference.find(':') != std::string_view::npos ||
        reference.find('\0') != std::string_view::npos)
        return std::nullopt;

    std::string relative(reference);
    for (char& c : relative) {
        if (c == '\\')
            c = '/';
    }
    if (relative.front() == '/') // absolute, or a network path "//server/share"
        return std::nullopt;

    std::filesystem::path result = folder;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string_view part(relative.data() + start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            result /= std::string(part);
        start = end + 1;
    }
    if (result == folder)
        return std::nullopt; // named only the folder itself
    return result;
}
