/*
 * Reads entries by index through one libzip handle, which the object owns and discards when it
 * goes away. Open screens the path before libzip sees it; Locate turns a name into an index and
 * Info turns an index into a checked record. Both extractors go through Stream, which asks Info
 * first and then hands chunks to a sink that writes to a descriptor or appends to a vector. A sink
 * may already have taken bytes when Stream fails, so each extractor throws its partial result
 * away.
 */
#include "platform/unzip.h"

#include "platform/uniquefd.h"

#include <zip.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// An open entry stream, closed on every path out.
struct EntryStream {
    zip_file_t* file = nullptr;
    explicit EntryStream(zip_file_t* f) : file(f) {}
    ~EntryStream()
    {
        if (file)
            zip_fclose(file);
    }
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;
};

// Removes a half-written file unless the extraction was completed.
struct RemoveUnlessKept {
    std::filesystem::path path;
    bool keep = false;
    ~RemoveUnlessKept()
    {
        if (!keep) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
};

// A write may take fewer bytes than asked, so the loop moves on by what was taken: of 65536 bytes
// with 40000 written, 25536 remain for the next turn.
bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal came before anything was written; data and size are unchanged, so the same
            // call is repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void Unzip::Discard::operator()(zip* archive) const
{
    zip_discard(archive); // read-only: nothing to write back
}

Unzip::Unzip(zip* archive) : archive_(archive) {}
Unzip::Unzip(Unzip&&) noexcept = default;
Unzip& Unzip::operator=(Unzip&&) noexcept = default;
Unzip::~Unzip() = default;

std::optional<Unzip> Unzip::Open(const std::filesystem::path& path, std::string* error)
{
    std::error_code ec;
    // Only a regular file: a pipe or a device could block or never end.
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, "not a regular file");
        return std::nullopt;
    }
    // On failure file_size returns the largest value, not 0, so ec has to be tested as well.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) {
        SetError(error, "empty or unreadable file");
        return std::nullopt;
    }
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        // zip_open gives only a number. The text made from it belongs to zipError, so SetError's
        // string copies it before zip_error_fini frees it.
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        SetError(error, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    return Unzip(archive);
}

std::int64_t Unzip::EntryCount() const
{
    return zip_get_num_entries(archive_.get(), 0);
}

std::optional<std::int64_t> Unzip::Locate(std::string_view name) const
{
    // The C string would end at the first NUL, so "a.htm" followed by NUL and "x" would wrongly
    // find "a.htm".
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string cname(name);
    const zip_int64_t index = zip_name_locate(archive_.get(), cname.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0)
        return std::nullopt;
    return index;
}

std::optional<UnzipEntryInfo> Unzip::Info(std::int64_t index) const
{
    // Checked before the cast to unsigned, which would turn -1 into a huge index.
    if (index < 0 || index >= EntryCount())
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW, &st) != 0)
        return std::nullopt;
    // libzip marks in valid the fields it filled in; without these three there is no usable
    // record.
    constexpr zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    if ((st.valid & needed) != needed || !st.name)
        return std::nullopt;

    UnzipEntryInfo info;
    info.name = st.name;
    info.size = st.size;
    info.compressedSize = st.comp_size;
    info.isDirectory = !info.name.empty() && info.name.back() == '/';
    info.isEncrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    info.isUnsupported = (st.valid & ZIP_STAT_COMP_METHOD) &&
                         !zip_compression_method_supported(st.comp_method, 0);
    return info;
}

template <typename Sink>
bool Unzip::Stream(std::int64_t index, std::uint64_t maxSize, Sink&& sink) const
{
    const auto info = Info(index);
    if (!info || info->IsFlagged() || info->size > maxSize)
        return false;

    EntryStream stream(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!stream.file)
        return false;

    std::array<unsigned char, kChunkSize> buffer;
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(stream.file, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += static_cast<std::uint64_t>(got);
        // More bytes than the directory declared: the size was a lie, stop before the sink
        // takes them.
        if (total > info->size)
            return false;
        if (!sink(buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
    // Catches the short entry: declared 100 bytes but ended after 90 gives false, although the
    // sink took every chunk.
    return total == info->size;
}

bool Unzip::ExtractToFile(std::int64_t index, const std::filesystem::path& destination,
                          std::uint64_t maxSize) const
{
    if (destination.empty() || !destination.has_filename())
        return false;
    // The temporary file lies in the destination's folder, since a rename cannot cross file
    // systems. mkstemp replaces the six X in place, so pattern holds the real name afterwards.
    std::string pattern = destination.string() + ".partXXXXXX";
    UniqueFd out(::mkstemp(pattern.data()));
    if (!out.IsOpen())
        return false;
    RemoveUnlessKept partial{pattern};

    const bool complete = Stream(index, maxSize, [&](const unsigned char* data, std::size_t size) {
        return WriteAll(out.Get(), data, size);
    });
    // The order matters: the bytes are synced and the close is checked before the rename lets the
    // new file replace the old one.
    if (!complete || ::fsync(out.Get()) != 0 || !out.Close())
        return false;

    std::error_code ec;
    std::filesystem::rename(pattern, destination, ec);
    if (ec)
        return false;
    partial.keep = true;
    return true;
}

std::optional<std::vector<unsigned char>> Unzip::ExtractToMemory(std::int64_t index,
                                                                 std::uint64_t maxSize) const
{
    std::vector<unsigned char> bytes;
    const bool complete = Stream(index, maxSize, [&](const unsigned char* data, std::size_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    });
    if (!complete)
        return std::nullopt;
    return bytes;
}
