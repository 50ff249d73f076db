#pragma once
// Builds stored objects byte by byte, so that tests can read versions this program no longer
// writes and inputs no writer would make (docs/pstream.md gives the framing), and writes and
// reads objects the way chart files hold them. For tests of records and what builds on them.

#include "platform/pstream.h"
#include "records/document/recordstreamables.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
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
    StoredBytes& U16(std::uint16_t v)
    {
        return U8(static_cast<std::uint8_t>(v & 0xFF)).U8(static_cast<std::uint8_t>(v >> 8));
    }
    StoredBytes& U32(std::uint32_t v)
    {
        return U16(static_cast<std::uint16_t>(v & 0xFFFF)).U16(static_cast<std::uint16_t>(v >> 16));
    }
    // Bytes as they are, each from 0 to 255.
    StoredBytes& Raw(std::initializer_list<unsigned> values)
    {
        for (unsigned v : values)
            U8(static_cast<std::uint8_t>(v));
        return *this;
    }
    // A stream string field, and one stored as none.
    StoredBytes& Str(std::string_view text)
    {
        U16(static_cast<std::uint16_t>(text.size()));
        bytes.append(text);
        return *this;
    }
    StoredBytes& NoStr() { return U16(0xFFFF); }
    // A null object pointer.
    StoredBytes& Null() { return U8(0x00); }
    // The framing of an object written by reference up to its body: class name and version ...
    StoredBytes& Begin(std::string_view className, std::uint16_t version)
    {
        return Str(className).U16(version);
    }
    // ... of an object pointer: the pointer's tag, then the same ...
    StoredBytes& Ptr(std::string_view className, std::uint16_t version)
    {
        return U8(0x01).Begin(className, version);
    }
    // ... and, for both, the end marker after the body.
    StoredBytes& End() { return U8(0x5D); }
    StoredBytes& Append(const std::string& more)
    {
        bytes += more;
        return *this;
    }
    StoredBytes& Append(const StoredBytes& more) { return Append(more.bytes); }

    std::string bytes;
};

// The bytes write puts on a stream; raises XStreamError when the stream fails.
inline std::string StoredBy(const std::function<void(opstream&)>& write)
{
    std::ostringstream out;
    opstream os(out);
    write(os);
    if (!os.good())
        throw XStreamError("writing failed");
    return out.str();
}

// The object written by reference.
inline std::string StoreObject(const Streamable& obj)
{
    return StoredBy([&](opstream& os) { os.writeObject(obj); });
}

// The object as an object pointer, the way the chart file holds each record. The record
// classes are registered, so that the test may read the bytes back through the stream.
inline std::string StorePtr(const Streamable* obj)
{
    RegisterRecordStreamables();
    return StoredBy([&](opstream& os) { os.writeObjectPtr(obj); });
}

// The fields a class writes, without framing; the record classes are registered as for StorePtr.
inline std::string StoreBody(const Streamable& obj)
{
    RegisterRecordStreamables();
    return StoredBy([&](opstream& os) { obj.Write(os); });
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

// Reads an object pointer of class T, with the record classes registered; raises
// XStreamError as the stream does, and also when bytes remain unread.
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
