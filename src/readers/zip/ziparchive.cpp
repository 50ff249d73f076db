/*
 * Answers each request by opening the archive, finding the entry's index by name and reading its
 * details or bytes through that index. A step that fails gives false, 0 or no value. The names
 * found by FindMainEntry and FindPictureEntry can be passed straight to the extracting methods,
 * which apply the size caps. EntrySize is the one request that changes the object, since it
 * remembers an index.
 */
#include "readers/zip/ziparchive.h"

#include "platform/gxapp.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/unzip.h"

#include <array>
#include <cctype>
#include <climits>
#include <stdexcept>
#include <system_error>

namespace {

// The names the exporting hosts give the data entry, in order of preference.
constexpr std::array<const char*, 3> kMainEntryNames = {"chart.kzd", "chart.vzd", "chart.vpz"};

bool IsZipReadDisabled()
{
    // Without an application object there is no INI file to ask, and reading stays enabled.
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Debug", "DisableZIPRead", 0, app->IniPath()) != 0;
}

// A picture by its extension: a dot and "gif", "png", "jpg" or "tif" in any case. A name of
// fewer than 5 characters is no picture.
bool IsPictureName(const std::string& name)
{
    // "a.gif" is the shortest name accepted, as ".gif" has nothing before its dot. "x.jpeg" fails
    // because its fourth character from the end is "j".
    if (name.size() < 5 || name[name.size() - 4] != '.')
        return false;
    std::string ext = name.substr(name.size() - 3);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "gif" || ext == "png" || ext == "jpg" || ext == "tif";
}

std::optional<std::int64_t> LocateEntry(const Unzip& zip, const char* name)
{
    if (!name)
        return std::nullopt;
    return zip.Locate(name);
}

} // namespace

ZipArchive::ZipArchive(const char* path) : path_(path ? path : "") {}

bool ZipArchive::IsZipFile() const
{
    if (IsZipReadDisabled())
        return false;
    return Unzip::Open(path_).has_value();
}

int ZipArchive::EntryCount() const
{
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return 0;
    const std::int64_t count = zip->EntryCount();
    // The 64-bit count is clamped to the range 0 to INT_MAX, so a caller's loop bound is never
    // negative.
    return count < 0 ? 0 : count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

bool ZipArchive::HasEntry(const char* name) const
{
    const auto zip = Unzip::Open(path_);
    return zip && LocateEntry(*zip, name).has_value();
}

int ZipArchive::EntrySize(const char* name)
{
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return 0;
    const auto index = LocateEntry(*zip, name);
    if (!index)
        return 0;
    // The index is stored before the size is checked, so LastEntry changes even when an entry that
    // was found yields 0. A name that is not found leaves the earlier index in place.
    lastEntry_ = *index > INT_MAX ? INT_MAX : static_cast<int>(*index);
    const auto info = zip->Info(*index);
    if (!info || info->IsFlagged() || info->size > static_cast<std::uint64_t>(INT_MAX))
        return 0;
    return static_cast<int>(info->size);
}

bool ZipArchive::EntryName(int index, std::string& name) const
{
    name.clear();
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return false;
    const auto info = zip->Info(index);
    if (!info)
        return false;
    name = info->name;
    return true;
}

bool ZipArchive::FindPictureEntry(const char* name, std::string& entry) const
{
    entry.clear();
    if (!name || !*name)
        return false;
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return false;
    // An exact match is tried first, so it wins over an earlier entry that matches only by its
    // bare name.
    if (zip->Locate(name)) {
        entry = name;
        return true;
    }
    const std::int64_t count = zip->EntryCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const auto info = zip->Info(i);
        if (!info || info->isDirectory)
            continue;
        const std::string_view stored = info->name;
        // Both kinds of slash count as folder separators. For the name "p1.gif", the entry
        // "Pics\P1.GIF" is cut to "P1.GIF" and matches, but the full stored name is returned
        // because the extracting methods look entries up by it.
        const std::size_t slash = stored.find_last_of("/\\");
        const std::string_view bare =
            slash == std::string_view::npos ? stored : stored.substr(slash + 1);
        if (EqualsIgnoringAsciiCase(bare, name)) {
            entry = info->name;
            return true;
        }
    }
    return false;
}

bool ZipArchive::ExtractToFile(const char* name, const char* destinationPath) const
{
    if (!destinationPath || !*destinationPath)
        return false;
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return false;
    const auto index = LocateEntry(*zip, name);
    return index && zip->ExtractToFile(*index, destinationPath, kMaxFileEntrySize);
}

std::optional<std::filesystem::path> ZipArchive::ExtractToTempFile(const char* name,
                                                                   std::string_view prefix) const
{
    std::filesystem::path destination;
    try {
        destination = MakeUniqueTempFile(prefix);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    // The temporary file already exists at this point, so a failed extraction must remove it. The
    // error_code overload keeps a failed removal from throwing.
    if (ExtractToFile(name, destination.c_str()))
        return destination;
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
    return std::nullopt;
}

bool ZipArchive::ExtractToMemory(const char* name, std::vector<unsigned char>& memory,
                                 int& size) const
{
    // Clearing alone would keep the old capacity; the second call asks for the previous picture's
    // memory to be released.
    memory.clear();
    memory.shrink_to_fit();
    size = 0;
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return false;
    const auto index = LocateEntry(*zip, name);
    if (!index)
        return false;
    const auto info = zip->Info(*index);
    if (!info || info->size == 0)
        return false;
    auto bytes = zip->ExtractToMemory(*index, kMaxMemoryEntrySize);
    if (!bytes)
        return false;
    memory = std::move(*bytes);
    size = static_cast<int>(memory.size()); // within the cap, so it fits
    return true;
}

bool ZipArchive::FindMainEntry(std::string& name) const
{
    name.clear();
    const auto zip = Unzip::Open(path_);
    if (!zip)
        return false;
    const std::int64_t count = zip->EntryCount();
    // A lone entry is accepted even if it has a picture's extension, because the picture test
    // comes only further down.
    if (count == 1) {
        const auto info = zip->Info(0);
        if (!info)
            return false;
        name = info->name;
        return true;
    }
    // The order of the list decides, not the order in the archive: "chart.vzd" is chosen even if
    // "chart.vpz" is stored before it.
    for (const char* candidate : kMainEntryNames) {
        if (zip->Locate(candidate)) {
            name = candidate;
            return true;
        }
    }
    // A folder entry is no data: archivers add one per folder, and counting it would leave
    // an archive of one export and its pictures folder without a main entry.
    std::optional<std::string> single;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto info = zip->Info(i);
        if (!info || info->isDirectory || IsPictureName(info->name))
            continue;
        // "out.txt", "pics/" and "pics/a.gif" leave "out.txt" as the single candidate, and a
        // further "b.txt" ends the search here. The caller's name is still empty then, since the
        // candidate is held in a local until the loop is over.
        if (single)
            return false; // two or more candidates: none is the main entry
        single = info->name;
    }
    if (!single)
        return false;
    name = std::move(*single);
    return true;
}
