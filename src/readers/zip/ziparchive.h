#pragma once
// An input file that may be a ZIP archive holding the actual export (the main data entry) and
// the record pictures. `ZipArchive` keeps only the archive's path and opens the archive anew
// for every request, so the image steps can fetch a record's pictures at any time during an
// import while nothing stays open in between.
//
// Entries are never written under their own names: the main entry goes into a file the
// program names in the per-user temporary folder, pictures go into memory. Declared sizes are
// trusted only up to the caps below, and the bytes really read must match them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZipArchive {
public:
    // The largest main entry extracted to a file: far beyond any search export, yet it keeps
    // a crafted archive from filling the disk.
    static constexpr std::uint64_t kMaxFileEntrySize = std::uint64_t{1} << 30; // 1 GiB
    // The largest entry extracted into memory: a single record picture.
    static constexpr std::uint64_t kMaxMemoryEntrySize = std::uint64_t{64} << 20; // 64 MiB

    explicit ZipArchive(const char* path);

    // False without looking when the INI file sets [Debug] DisableZIPRead to anything but 0;
    // otherwise whether the file is a ZIP archive.
    bool IsZipFile() const;

    // The number of entries, 0 when the file cannot be read as an archive.
    int EntryCount() const;

    // Whether the archive holds an entry of exactly that name.
    bool HasEntry(const char* name) const;

    // The entry's uncompressed size; 0 when it cannot be read, when the entry is a folder or
    // is encrypted or undecodable, or when the size does not fit an int. Remembers the
    // entry's index as the last entry.
    int EntrySize(const char* name);

    // The name of the entry at index (0-based); on failure the name is emptied and the result
    // is false.
    bool EntryName(int index, std::string& name) const;

    // Streams the entry into destinationPath, a file the caller named; its own name plays no
    // part. Replaces the destination only once the entry was read whole.
    bool ExtractToFile(const char* name, const char* destinationPath) const;

    // Makes a new file "<prefix>XXXXXX" in the per-user temporary folder and extracts the
    // entry into it; the file's path, or nothing (and no file left) on failure.
    std::optional<std::filesystem::path> ExtractToTempFile(const char* name,
                                                           std::string_view prefix) const;

    // The entry's bytes when it exists and its size is not 0; otherwise false with memory
    // emptied and size 0.
    bool ExtractToMemory(const char* name, std::vector<unsigned char>& memory, int& size) const;

    // The entry a record's picture name means: the entry of exactly that name, else the
    // first whose name after its last folder equals name ignoring letter case, as archivers
    // keep a searcher's pictures in a folder and in the letter case of the system that made
    // them. False, with entry emptied, when none does.
    bool FindPictureEntry(const char* name, std::string& entry) const;

    // The entry to read as the input: the only entry; else the first of "chart.kzd",
    // "chart.vzd", "chart.vpz" present; else the single entry that is not a picture (folder
    // entries aside). False, with the name emptied, when there is none.
    bool FindMainEntry(std::string& name) const;

    const std::string& Path() const { return path_; }
    int LastEntry() const { return lastEntry_; }

private:
    std::string path_;
    int lastEntry_ = -1; // index of the entry whose size was asked for last
};
