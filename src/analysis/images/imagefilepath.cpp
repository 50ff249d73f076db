/*
 * Finds the folder that image names are resolved against and decides which names yield a file
 * path. Names from record text and relative reader paths both go through ResolveImageReference,
 * while absolute reader paths are checked by their form alone.
 */
#include "analysis/images/imagefilepath.h"

#include "readers/imagepath.h"
#include "readers/rawrecord.h"
#include "readers/zip/ziparchive.h"

#include <system_error>

std::filesystem::path RecordInputFolder(const RawRecord& record)
{
    if (!record.inputFolder.empty())
        return record.inputFolder;
    if (!record.zipArchive || record.zipArchive->Path().empty())
        return {};
    // The error code overload reports failure without throwing; a failure gives an empty folder.
    std::error_code ec;
    const std::filesystem::path archive = std::filesystem::absolute(record.zipArchive->Path(), ec);
    if (ec)
        return {};
    // Normalising works on the text alone: "/in/x/../a.zip" gives "/in".
    return archive.lexically_normal().parent_path();
}

std::optional<std::string> ResolveRecordTextImagePath(const std::filesystem::path& folder,
                                                      const std::string& name)
{
    if (auto path = ResolveImageReference(folder, name))
        return path->string();
    return std::nullopt;
}

std::optional<std::string> CheckReaderImagePath(const std::filesystem::path& folder,
                                                const std::string& path)
{
    // The empty test must come first, because front() and back() below need a character.
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;
    if (path.front() != '/')
        return ResolveRecordTextImagePath(folder, path);
    // A reader writes the plain absolute form; anything else did not come from a resolution.
    if (path.find(':') != std::string::npos || path.find('\\') != std::string::npos ||
        path.starts_with("//"))
        return std::nullopt;
    // "/in/../a.png" is refused at its second part.
    for (const auto& part : std::filesystem::path(path).relative_path())
        if (part == "." || part == ".." || part.empty())
            return std::nullopt;
    if (path.back() == '/')
        return std::nullopt;
    return path;
}
