#pragma once
// Persistent object streams: the binary form of every stored object (chart files, templates,
// clipboard blocks). Integers are little-endian. Objects are framed as docs/pstream.md
// describes: the class name, a 16-bit class version, then the object's own fields.
//
// An ipstream treats its input as hostile: a short read sets the stream's fail state and, for
// the framing and counted reads, raises XStreamError; no read allocates more than the bytes
// that remain in the input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class ipstream;
class opstream;

// Raised for corrupt or truncated persistent input, and for objects of unregistered classes.
class XStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Limits of the object framing, shared by writers and readers (docs/pstream.md).
inline constexpr std::size_t kMaxStreamableNameLength = 255;
inline constexpr int kMaxStreamNestingDepth = 64;

// A class whose objects can be written to and read from persistent streams.
class Streamable {
public:
    virtual ~Streamable() = default;
    // The name under which the class is registered and written.
    virtual const char* StreamableName() const = 0;
    // The version written with each object; readers get the stored version.
    virtual std::uint16_t StreamableVersion() const = 0;
    // Writes the object's own fields (not the framing).
    virtual void Write(opstream& os) const = 0;
    // Reads the fields written by Write at the given stored version.
    virtual void Read(ipstream& is, std::uint16_t version) = 0;
};

// Process-wide registry of streamable classes by name, filled by each subsystem's explicit
// registration function at start-up. The first registration of a name wins.
class StreamableRegistry {
public:
    using Factory = std::function<std::unique_ptr<Streamable>()>;

    static StreamableRegistry& Instance();

    // Returns false (and changes nothing) when the name is registered already.
    bool Register(const std::string& name, Factory factory);
    // A new default object of the named class, or null when the name is not registered.
    std::unique_ptr<Streamable> Create(std::string_view name) const;
    bool IsRegistered(std::string_view name) const;

private:
    StreamableRegistry() = default;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

class opstream {
public:
    // Writes to out, which must outlive the stream; positions are out's own offsets.
    explicit opstream(std::ostream& out);
    ~opstream();
    opstream(const opstream&) = delete;
    opstream& operator=(const opstream&) = delete;

    bool good() const { return !fail(); }
    bool fail() const { return failed_ || out_.fail(); }
    void setFail();

    void writeU8(std::uint8_t v);
    void writeU16(std::uint16_t v);
    void writeU32(std::uint32_t v);
    void writeI16(std::int16_t v);
    void writeI32(std::int32_t v);
    void writeI64(std::int64_t v);
    void writeBytes(const void* data, std::size_t size);

    // Absolute offset of the next byte written; seekp moves there (for back-patching).
    std::int64_t tellp();
    void seekp(std::int64_t offset);
    void flush();

    // An object by reference: framing and body.
    void writeObject(const Streamable& obj);
    // An object pointer: a null pointer, or the object as writeObject writes it.
    void writeObjectPtr(const Streamable* obj);

    std::ostream& stream() { return out_; }

private:
    void writeRaw(const void* data, std::size_t size);

    std::ostream& out_;
    bool failed_ = false;
    int depth_ = 0; // nesting of objects being written, held to what a reader accepts
};

class ipstream {
public:
    // Reads from in, which must outlive the stream; positions are in's own offsets.
    explicit ipstream(std::istream& in);
    ~ipstream();
    ipstream(const ipstream&) = delete;
    ipstream& operator=(const ipstream&) = delete;

    // Asked before and after every field: kept here so that they cost no call.
    bool good() const { return !failed_ && in_.good(); }
    bool fail() const { return failed_ || in_.fail(); }
    bool eof() const;
    void setFail();
    void clear();

    // Each read sets the fail state when the input ends first; the value is then 0.
    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::int16_t readI16();
    std::int32_t readI32();
    std::int64_t readI64();
    // Reads up to size bytes; returns how many were read (fewer sets the fail state).
    std::size_t readBytes(void* data, std::size_t size);

    // Bytes between the current position and the end of the input. The stream keeps its own
    // position and takes the input's size once, when first asked, so that the checks before
    // every count and long text cost no seek of a file; a holder that lets the input grow
    // underneath (a chart file also written through another stream) calls forgetSize.
    std::uint64_t remaining();
    void forgetSize() { size_ = -1; }
    // Raises XStreamError unless at least count items of itemSize bytes can still follow.
    void requireRemaining(std::uint64_t count, std::uint64_t itemSize = 1);

    std::int64_t tellg();
    void seekg(std::int64_t offset);

    // Reads an object written by writeObject into obj; raises XStreamError when the stored
    // class name is not obj's or the input is corrupt.
    void readObject(Streamable& obj);
    // Reads an object pointer written by writeObjectPtr: null, or a new object of the
    // registered class; raises XStreamError for unknown classes or corrupt input.
    std::unique_ptr<Streamable> readObjectPtr();
    // As readObjectPtr, and raises XStreamError when the object is not a T.
    template <class T>
    std::unique_ptr<T> readObjectPtrAs()
    {
        std::unique_ptr<Streamable> p = readObjectPtr();
        if (!p)
            return nullptr;
        T* t = dynamic_cast<T*>(p.get());
        if (!t)
            throw XStreamError("stored object is not of the expected class");
        p.release();
        return std::unique_ptr<T>(t);
    }

    std::istream& stream() { return in_; }

private:
    std::string readClassName();
    void readVersionAndBody(Streamable& obj);
    bool readRaw(void* data, std::size_t size);

    std::int64_t position();
    std::int64_t inputSize();

    std::istream& in_;
    bool failed_ = false;
    int depth_ = 0; // nesting of objects being read, bounded against hostile input
    std::int64_t pos_ = -1;  // the input's position as this stream moved it; -1: to be asked
    std::int64_t size_ = -1; // the input's size; -1: to be asked
};
