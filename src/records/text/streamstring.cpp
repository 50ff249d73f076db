#include "records/text/streamstring.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Field form (docs/pstream.md): a 16-bit length, then the bytes; 0xFFFF is a null text.
// The 16-bit length cannot hold long texts (a claims field can pass 64 KiB), so 0xFFFE
// introduces a 32-bit length instead, for texts of 65,535 bytes or more. Every shorter text,
// 65,534 bytes included, keeps the plain form that earlier writers wrote and read; a reader
// meeting 0xFFFE tells the two apart by the 32-bit length that would follow.
namespace {
constexpr std::uint16_t kNullLength = 0xFFFF;
constexpr std::uint16_t kLongLength = 0xFFFE;

// Texts at most this long are read through a stack buffer, so no length needs checking
// against the bytes that remain (which costs the input two seeks).
constexpr std::size_t kSmallText = 256;

// Reads length bytes of a field into out, never allocating more than the input still
// holds; a short input leaves the bytes that were there and fails the stream.
void ReadFieldBytes(ipstream& is, std::uint64_t length, std::string& out)
{
    if (length <= kSmallText) {
        char small[kSmallText];
        const std::size_t got = is.readBytes(small, static_cast<std::size_t>(length));
        out.assign(small, got);
        return;
    }
    const std::uint64_t available = std::min<std::uint64_t>(length, is.remaining());
    out.resize(static_cast<std::size_t>(available));
    const std::size_t got = is.readBytes(out.data(), out.size());
    out.resize(got);
    if (got < length)
        is.setFail();
}

// Decides what a length word of 0xFFFE introduces: our long form, whose 32-bit length is
// at least 0xFFFE, or an earlier writer's 65,534-byte text, whose first four bytes are
// then the ones just read as a length. False when the input ends inside the length.
bool ReadLongOrLegacy(ipstream& is, std::string& out)
{
    unsigned char lengthBytes[4];
    if (is.readBytes(lengthBytes, sizeof lengthBytes) < sizeof lengthBytes)
        return false;
    const std::uint32_t length = static_cast<std::uint32_t>(lengthBytes[0])
        | static_cast<std::uint32_t>(lengthBytes[1]) << 8
        | static_cast<std::uint32_t>(lengthBytes[2]) << 16
        | static_cast<std::uint32_t>(lengthBytes[3]) << 24;
    if (length >= kLongLength && length <= is.remaining()) {
        ReadFieldBytes(is, length, out);
        return true;
    }
    std::string rest;
    ReadFieldBytes(is, kLongLength - sizeof lengthBytes, rest);
    out.assign(reinterpret_cast<const char*>(lengthBytes), sizeof lengthBytes);
    out += rest;
    return true;
}

// Reads one field; false for a null field or a stream that had failed (or whose length
// word was cut off).
bool ReadField(ipstream& is, std::string& out)
{
    out.clear();
    if (is.fail())
        return false;
    const std::uint16_t length = is.readU16();
    if (is.fail() || length == kNullLength)
        return false;
    if (length == kLongLength)
        return ReadLongOrLegacy(is, out);
    ReadFieldBytes(is, length, out);
    return true;
}
} // namespace

void WriteStreamString(opstream& os, const char* text)
{
    if (!text) {
        if (!os.fail())
            os.writeU16(kNullLength);
        return;
    }
    WriteStreamString(os, std::string_view(text));
}

void WriteStreamString(opstream& os, std::string_view text)
{
    if (os.fail())
        return;
    if (text.size() <= kLongLength) {
        os.writeU16(static_cast<std::uint16_t>(text.size()));
    } else if (text.size() <= std::numeric_limits<std::uint32_t>::max()) {
        os.writeU16(kLongLength);
        os.writeU32(static_cast<std::uint32_t>(text.size()));
    } else {
        // Cannot be stored; a shortened text would be silent data loss.
        os.setFail();
        return;
    }
    os.writeBytes(text.data(), text.size());
}

std::unique_ptr<char[]> ReadStreamString(ipstream& is)
{
    std::string text;
    if (!ReadField(is, text))
        return nullptr;
    auto buffer = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

std::optional<std::string> ReadStreamStringOpt(ipstream& is)
{
    std::string text;
    if (!ReadField(is, text))
        return std::nullopt;
    return text;
}

void ReadStreamStringInto(ipstream& is, std::string& out)
{
    out.clear();
    if (is.fail())
        return;
    std::string text;
    ReadField(is, text);
    if (!is.fail())
        out = std::move(text);
}
