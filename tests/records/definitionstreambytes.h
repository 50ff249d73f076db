#pragma once
// Builds stored objects byte by byte, so that tests can read versions this program no longer
// writes and inputs no writer would make (docs/pstream.md gives the framing).

#include "platform/pstream.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

class StoredBytes {
public:
    StoredBytes& U8(std::uint8_t v)
    {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    StoredBytes& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v & 0xFF)).U8(static_cast<std::uint8_t>(v >> 8)); }
    // A stream string field.
    StoredBytes& Str(std::string_view text)
    {
        U16(static_cast<std::uint16_t>(text.size()));
        bytes.append(text);
        return *this;
    }
    StoredBytes& NullStr() { return U16(0xFFFF); }
    // The framing of an object written by reference: class name and version ...
    StoredBytes& Begin(std::string_view className, std::uint16_t version) { return Str(className).U16(version); }
    // ... and the end marker after its body.
    StoredBytes& End() { return U8(0x5D); }
    StoredBytes& Append(const std::string& more)
    {
        bytes += more;
        return *this;
    }

    std::string bytes;
};

// The object written by reference.
inline std::string StoreObject(const Streamable& obj)
{
    std::ostringstream out;
    opstream os(out);
    os.writeObject(obj);
    if (!os.good())
        throw XStreamError("writing failed");
    return out.str();
}

// Reads bytes into obj as an object written by reference; raises XStreamError like the
// stream does, and also when bytes remain unread.
inline void LoadObject(const std::string& bytes, Streamable& obj)
{
    std::istringstream in(bytes);
    ipstream is(in);
    is.readObject(obj);
    if (is.remaining() != 0)
        throw XStreamError("bytes left after the object");
}
