#pragma once
// Read-only access to ZIP archives, on libzip: open an archive, list its entries, look one up
// by name, read its size, and stream its bytes into a file or into memory.
//
// An entry is never written under its own name: its name comes from the archive and may hold
// "../" or an absolute path. The caller names every output file.
//
// An entry's declared size comes from the archive too, so extraction trusts it only as far as
// a cap the caller gives: an entry declared larger is refused before anything is read, and the
// bytes really produced must match the declared size, or the extraction fails.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

// What the central directory says about one entry.
struct UnzipEntryInfo {
    std::string name;          // as stored (raw bytes, no conversion)
    std::uint64_t size = 0;    // declared uncompressed size
    std::uint64_t compressedSize = 0;
    bool isDirectory = false;  // the name ends with '/'
    bool isEncrypted = false;
    bool isUnsupported = false; // compression method libzip cannot decode

    // An entry whose bytes cannot be had: a folder, an encrypted or undecodable entry.
    bool IsFlagged() const { return isDirectory || isEncrypted || isUnsupported; }
};

class Unzip {
public:
    // Opens the archive at path for reading. Declines (nothing, with a reason in *error when
    // given) anything that is not a non-empty regular file holding a ZIP archive; libzip would
    // take an empty file for an empty archive.
    static std::optional<Unzip> Open(const std::filesystem::path& path,
                                     std::string* error = nullptr);

    Unzip(Unzip&&) noexcept;
    Unzip& operator=(Unzip&&) noexcept;
    ~Unzip();

    // The number of entries in the central directory.
    std::int64_t EntryCount() const;

    // The index of the first entry whose stored name equals name exactly.
    std::optional<std::int64_t> Locate(std::string_view name) const;

    // The central-directory record of the entry at index (0-based); nothing when out of range.
    std::optional<UnzipEntryInfo> Info(std::int64_t index) const;

    // Streams the entry's bytes into destination: written beside it first and renamed over
    // it only once complete, so a failed extraction leaves destination as it was.
    bool ExtractToFile(std::int64_t index, const std::filesystem::path& destination,
                       std::uint64_t maxSize) const;

    // The entry's bytes. Memory grows with the bytes really produced, never with the declared
    // size alone.
    std::optional<std::vector<unsigned char>> ExtractToMemory(std::int64_t index,
                                                              std::uint64_t maxSize) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    explicit Unzip(zip* archive);

    // Feeds the entry's bytes, in chunks, to sink; false as soon as sink refuses, libzip
    // reports an error (a CRC mismatch among them), or the bytes overrun or fall short of the
    // declared size.
    template <typename Sink>
    bool Stream(std::int64_t index, std::uint64_t maxSize, Sink&& sink) const;

    std::unique_ptr<zip, Discard> archive_;
};
