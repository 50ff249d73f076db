#pragma once
// Builds stored records byte by byte, so that tests can read versions this program no longer
// writes and inputs no writer would make (docs/pstream.md gives the framing), and writes and
// reads records the way chart files hold them.

#include "platform/pstream.h"
#include "records/recordstreamables.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

class RecordBytes {
public:
    RecordBytes& U8(std::uint8_t v)
    {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    RecordBytes& U16(std::uint16_t v)
    {
        return U8(static_cast<std::uint8_t>(v & 0xFF)).U8(static_cast<std::uint8_t>(v >> 8));
    }
    RecordBytes& U32(std::uint32_t v)
    {
        return U16(static_cast<std::uint16_t>(v & 0xFFFF)).U16(static_cast<std::uint16_t>(v >> 16));
    }
    // A stream string field, and one stored as none.
    RecordBytes& Str(std::string_view text)
    {
        U16(static_cast<std::uint16_t>(text.size()));
        bytes.append(text);
        return *this;
    }
    RecordBytes& NoStr() { return U16(0xFFFF); }
    // A null object pointer.
    RecordBytes& Null() { return U8(0x00); }
    // An object pointer's tag and framing up to the body ...
    RecordBytes& Ptr(std::string_view className, std::uint16_t version)
    {
        return U8(0x01).Str(className).U16(version);
    }
    // ... and the end marker after the body.
    RecordBytes& End() { return U8(0x5D); }
    RecordBytes& Append(const RecordBytes& more)
    {
        bytes += more.bytes;
        return *this;
    }

    std::string bytes;
};

// The object as an object pointer, the way the chart file holds each record.
inline std::string StorePtr(const Streamable* obj)
{
    RegisterRecordStreamables();
    std::ostringstream out;
    opstream os(out);
    os.writeObjectPtr(obj);
    if (!os.good())
        throw XStreamError("writing failed");
    return out.str();
}

// The fields a class writes, without framing.
inline std::string StoreBody(const Streamable& obj)
{
    RegisterRecordStreamables();
    std::ostringstream out;
    opstream os(out);
    obj.Write(os);
    if (!os.good())
        throw XStreamError("writing failed");
    return out.str();
}

// Reads an object pointer of class T; raises XStreamError as the stream does, and also
// when bytes remain unread.
template <class T>
std::unique_ptr<T> LoadPtr(const std::string& bytes)
{
    RegisterRecordStreamables();
    std::istringstream in(bytes);
    ipstream is(in);
    std::unique_ptr<T> obj = is.readObjectPtrAs<T>();
    if (is.remaining() != 0)
        throw XStreamError("bytes left after the object");
    return obj;
}
