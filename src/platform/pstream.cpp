/*
 * Stores objects as bytes and reads them back. opstream frames each object as name length, name,
 * version, body and end marker; ipstream takes the same sequence apart, and for stored pointers
 * has StreamableRegistry create the object by name. Both work directly on the stream buffer, so
 * they pass end and error states on to the iostream themselves. Failure lasts until cleared:
 * meanwhile field writes do nothing and field reads give 0, while object reads throw XStreamError.
 * A class's Write and Read must handle the same fields in the same order.
 */
#include "platform/pstream.h"

#include <cstring>
#include <istream>
#include <limits>
#include <map>
#include <mutex>
#include <ostream>

// Framing bytes (docs/pstream.md).
namespace {
constexpr std::uint8_t kNullPointerTag = 0x00;
constexpr std::uint8_t kObjectPointerTag = 0x01;
constexpr std::uint8_t kObjectEndMarker = 0x5D; // ']': catches a body read out of step
constexpr std::size_t kSmallField = 8;           // the widest integer field

// The registry and the writer refuse exactly the lengths that readClassName refuses, so a name
// that registers can also be stored and read back.
bool IsValidClassName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxStreamableNameLength;
}

// Keeps the nesting count right however a nested read or write ends.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    // A copy would count down a second time for a single count up.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// StreamableRegistry

struct StreamableRegistry::Impl {
    mutable std::mutex mutex;
    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, Factory, std::less<>> factories;
};

StreamableRegistry& StreamableRegistry::Instance()
{
    // Built once, on first use, even when several threads arrive together. impl_ is set inside the
    // initializer, so no caller can meet a registry without its mutex and map.
    static StreamableRegistry registry = [] {
        StreamableRegistry r;
        r.impl_ = std::make_shared<Impl>();
        return r;
    }();
    return registry;
}

bool StreamableRegistry::Register(const std::string& name, Factory factory)
{
    if (!IsValidClassName(name) || !factory)
        return false;
    std::lock_guard lock(impl_->mutex);
    // emplace leaves an existing entry alone and then gives false in second, which is how a
    // duplicate name is reported.
    return impl_->factories.emplace(name, std::move(factory)).second;
}

std::unique_ptr<Streamable> StreamableRegistry::Create(std::string_view name) const
{
    // The factory is copied under the lock but called after its release, so a factory may use the
    // registry itself without deadlocking on the non-recursive mutex.
    Factory factory;
    {
        std::lock_guard lock(impl_->mutex);
        auto it = impl_->factories.find(name);
        if (it == impl_->factories.end())
            return nullptr;
        factory = it->second;
    }
    return factory();
}

bool StreamableRegistry::IsRegistered(std::string_view name) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->factories.find(name) != impl_->factories.end();
}

// ---------------------------------------------------------------------------------------------
// opstream

opstream::opstream(std::ostream& out) : out_(out) {}

opstream::~opstream() = default;

void opstream::setFail() { failed_ = true; }

void opstream::writeRaw(const void* data, std::size_t size)
{
    if (fail() || size == 0)
        return;
    if (size > static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max())) {
        failed_ = true;
        return;
    }
    // Straight into the buffer: a stream's own write builds a sentry for every field. The
    // integers of the framing go in byte by byte through the buffer's inline put, which costs
    // no call while its put area has room.
    std::streambuf* buf = out_.rdbuf();
    // Counts the bytes the buffer accepted. A missing buffer, a short write and an exception all
    // show up as a count other than size, so one check below handles them.
    std::streamsize put = 0;
    try {
        if (!buf) {
            put = 0;
        } else if (size <= kSmallField) {
            const char* bytes = static_cast<const char*>(data);
            while (put < static_cast<std::streamsize>(size) &&
                   !std::streambuf::traits_type::eq_int_type(buf->sputc(bytes[put]),
                                                             std::streambuf::traits_type::eof()))
                ++put;
        } else {
            put = buf->sputn(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
    } catch (...) {
        // Size 0 has returned above, so 0 can't equal size here and the failure branch is taken.
        put = 0;
    }
    if (put != static_cast<std::streamsize>(size)) {
        // Writing past the ostream also bypasses its error reporting; without this, code that
        // looks only at the ostream would see no failure.
        out_.setstate(std::ios::badbit);
        failed_ = true;
    }
}

void opstream::writeU8(std::uint8_t v) { writeRaw(&v, 1); }

void opstream::writeU16(std::uint16_t v)
{
    // Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    writeRaw(b, sizeof b);
}

void opstream::writeU32(std::uint32_t v)
{
    unsigned char b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    writeRaw(b, sizeof b);
}

// The cast keeps the bit pattern: -2 is stored as 0xFFFE, and readI16 turns it back into -2.
void opstream::writeI16(std::int16_t v) { writeU16(static_cast<std::uint16_t>(v)); }

void opstream::writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }

void opstream::writeI64(std::int64_t v)
{
    // The shifts work on the unsigned value, so no sign bit is drawn in; -1 becomes eight FF
    // bytes.
    const auto u = static_cast<std::uint64_t>(v);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(u >> (8 * i));
    writeRaw(b, sizeof b);
}

void opstream::writeBytes(const void* data, std::size_t size)
{
    // A null pointer is accepted together with size 0, which writes nothing.
    if (size != 0 && data == nullptr) {
        failed_ = true;
        return;
    }
    writeRaw(data, size);
}

std::int64_t opstream::tellp()
{
    if (fail())
        return -1;
    return static_cast<std::int64_t>(out_.tellp());
}

void opstream::seekp(std::int64_t offset)
{
    if (fail())
        return;
    if (offset < 0) {
        failed_ = true;
        return;
    }
    out_.seekp(static_cast<std::streamoff>(offset));
    // Copied into failed_ so that the failure stays even if someone clears the ostream's own
    // state.
    if (out_.fail())
        failed_ = true;
}

void opstream::flush()
{
    // Bytes the buffer accepted earlier may fail to reach their destination only now, so a caller
    // that needs them stored checks fail() after this.
    out_.flush();
    if (out_.fail())
        failed_ = true;
}

void opstream::writeObject(const Streamable& obj)
{
    if (fail())
        return;
    // A null name becomes an empty one, which the check below refuses.
    const std::string_view name = obj.StreamableName() ? obj.StreamableName() : "";
    // A name or a nesting that no reader would accept must not be written as if it were
    // stored: the save reports failure instead of leaving an unreadable file.
    if (!IsValidClassName(name) || depth_ >= kMaxStreamNestingDepth) {
        failed_ = true;
        return;
    }
    // Taken before obj.Write, so objects written from inside it see the raised count. The
    // outermost object is checked at depth 0, so 64 levels pass and the 65th is refused.
    DepthGuard guard(depth_);
    // An object named "Ab" of version 3 without fields becomes 02 00 41 62 03 00 5D.
    writeU16(static_cast<std::uint16_t>(name.size()));
    writeRaw(name.data(), name.size());
    writeU16(obj.StreamableVersion());
    obj.Write(*this);
    writeU8(kObjectEndMarker);
}

void opstream::writeObjectPtr(const Streamable* obj)
{
    if (!obj) {
        writeU8(kNullPointerTag);
        return;
    }
    // The tag tells readObjectPtr whether an object's framing follows.
    writeU8(kObjectPointerTag);
    writeObject(*obj);
}

// ---------------------------------------------------------------------------------------------
// ipstream

namespace {

// A field of a few bytes, through the buffer's inline get, which costs no call while the
// buffer holds bytes; the bytes read. A short read sets the input's fail state.
std::size_t ReadSmallField(std::istream& in, std::streambuf& buf, char* out, std::size_t size)
{
    using Traits = std::streambuf::traits_type;
    // Declared outside the try so that bytes taken before an exception are still reported, and
    // ipstream's pos_ stays in step with the buffer.
    std::size_t total = 0;
    try {
        for (; total < size; ++total) {
            const Traits::int_type c = buf.sbumpc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                // The same two bits that istream::read sets when the input ends early.
                in.setstate(std::ios::eofbit | std::ios::failbit);
                break;
            }
            out[total] = Traits::to_char_type(c);
        }
    } catch (...) {
        in.setstate(std::ios::badbit);
    }
    return total;
}

} // namespace

ipstream::ipstream(std::istream& in) : in_(in) {}

ipstream::~ipstream() = default;

bool ipstream::eof() const { return in_.eof(); }

void ipstream::setFail() { failed_ = true; }

void ipstream::clear()
{
    // fail() looks at both states, so clearing just one would leave the stream failed.
    failed_ = false;
    in_.clear();
    // The position stays known: a short read counted the bytes it did take.
}

bool ipstream::readRaw(void* data, std::size_t size)
{
    if (size == 0)
        return !fail();
    std::size_t got = 0;
    if (!fail())
        got = readBytes(data, size);
    // The whole field is zeroed, including bytes that did arrive: readU32 with two bytes left
    // gives 0, not half a number.
    if (got < size) {
        std::memset(data, 0, size);
        failed_ = true;
        return false;
    }
    return true;
}

std::uint8_t ipstream::readU8()
{
    unsigned char b = 0;
    readRaw(&b, 1);
    return b;
}

std::uint16_t ipstream::readU16()
{
    unsigned char b[2];
    readRaw(b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ipstream::readU32()
{
    unsigned char b[4];
    readRaw(b, sizeof b);
    std::uint32_t v = 0;
    // Starts at the high byte, stored last: 04 03 02 01 builds 0x01, 0x0102, 0x010203, then
    // 0x01020304.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

std::int16_t ipstream::readI16() { return static_cast<std::int16_t>(readU16()); }

std::int32_t ipstream::readI32() { return static_cast<std::int32_t>(readU32()); }

std::int64_t ipstream::readI64()
{
    unsigned char b[8];
    readRaw(b, sizeof b);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | b[i];
    return static_cast<std::int64_t>(v);
}

// Unlike readRaw, a short read keeps the bytes that arrived and leaves the rest of data untouched,
// so the caller must use the returned count.
std::size_t ipstream::readBytes(void* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (fail() || data == nullptr) {
        failed_ = true;
        return 0;
    }
    auto* out = static_cast<char*>(data);
    std::size_t total = 0;
    // sgetn takes a signed count, so a larger size has to be read in pieces.
    constexpr auto kMaxPiece = static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max());
    // Straight from the buffer: a stream's own read builds a sentry for every field.
    std::streambuf* buf = in_.rdbuf();
    if (buf && size <= kSmallField)
        total = ReadSmallField(in_, *buf, out, size);
    // Small fields were handled above and skip this loop even when they came up short.
    while (buf && size > kSmallField && total < size) {
        const std::size_t piece = std::min(size - total, kMaxPiece);
        std::streamsize got = 0;
        try {
            got = buf->sgetn(out + total, static_cast<std::streamsize>(piece));
        } catch (...) {
            in_.setstate(std::ios::badbit);
            break;
        }
        total += static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
        if (static_cast<std::size_t>(got) < piece) {
            in_.setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
    }
    // Bytes of a short read count too. An unknown position stays unknown, and position() later
    // asks the buffer, which has moved by then.
    if (pos_ >= 0)
        pos_ += static_cast<std::int64_t>(total);
    if (total < size)
        failed_ = true;
    return total;
}

std::int64_t ipstream::position()
{
    if (pos_ < 0) {
        std::streambuf* buf = in_.rdbuf();
        // Asked of the buffer directly: the stream's own tellg answers nothing once it has failed.
        const std::streampos here = buf ? buf->pubseekoff(0, std::ios::cur, std::ios::in) : std::streampos(-1);
        // A buffer that can't seek answers -1, which also means unknown, so the next call asks
        // again.
        pos_ = static_cast<std::int64_t>(here);
    }
    return pos_;
}

std::int64_t ipstream::inputSize()
{
    if (size_ < 0) {
        std::streambuf* buf = in_.rdbuf();
        const std::int64_t here = position();
        if (!buf || here < 0)
            return -1;
        const std::streampos end = buf->pubseekoff(0, std::ios::end, std::ios::in);
        // Finding the size moved the real read position to the end; without this step back the
        // next read would find no bytes and pos_ would be wrong.
        buf->pubseekpos(here, std::ios::in);
        size_ = static_cast<std::int64_t>(end);
    }
    return size_;
}

std::uint64_t ipstream::remaining()
{
    const std::int64_t here = position();
    const std::int64_t end = inputSize();
    // An unknown size is -1 and so lies below here; it counts as nothing remaining. A position
    // beyond the end also gives 0 instead of wrapping to a huge unsigned value.
    if (here < 0 || end < here)
        return 0;
    return static_cast<std::uint64_t>(end - here);
}

// Meant to be called before memory is sized from a stored count: 10 items of 4 bytes need 40
// bytes, so with 39 left it throws.
void ipstream::requireRemaining(std::uint64_t count, std::uint64_t itemSize)
{
    if (fail())
        throw XStreamError("persistent stream read past a failure");
    // Checked by division because the product could wrap: 2^61 items of 8 bytes would multiply to
    // 0 and pass the test below.
    if (itemSize != 0 && count > std::numeric_limits<std::uint64_t>::max() / itemSize) {
        failed_ = true;
        throw XStreamError("stored count is larger than the input");
    }
    if (count * itemSize > remaining()) {
        // The input may have grown since its size was taken; only a fresh look refuses.
        forgetSize();
        if (count * itemSize <= remaining())
            return;
        failed_ = true;
        throw XStreamError("stored count is larger than the input");
    }
}

std::int64_t ipstream::tellg()
{
    if (fail())
        return -1;
    return position();
}

// Ignored on a failed stream, so recovering from a short read takes clear() first and then the
// seek.
void ipstream::seekg(std::int64_t offset)
{
    if (fail())
        return;
    if (offset < 0) {
        failed_ = true;
        return;
    }
    // Objects stored one after the other are read by seeking to where the last one ended; a
    // file's buffer would throw its bytes away and read them again for a seek to the same
    // place.
    if (pos_ == offset && in_.good())
        return;
    in_.seekg(static_cast<std::streamoff>(offset));
    pos_ = offset;
    if (in_.fail()) {
        failed_ = true;
        // After a failed seek the real position is uncertain, so it is asked for again when next
        // needed.
        pos_ = -1;
    }
}

std::string ipstream::readClassName()
{
    const std::uint16_t length = readU16();
    // Tested before the length, because a failed readU16 gives 0 and a cut-off input would
    // otherwise be reported as a corrupt name.
    if (fail())
        throw XStreamError("persistent stream ends inside an object's class name");
    if (length == 0 || length > kMaxStreamableNameLength)
        throw XStreamError("corrupt class name in persistent stream");
    // The length check above keeps the read within this array. No terminator is needed, since the
    // string is built from the length.
    char name[kMaxStreamableNameLength];
    if (!readRaw(name, length))
        throw XStreamError("persistent stream ends inside an object's class name");
    return std::string(name, length);
}

void ipstream::readVersionAndBody(Streamable& obj)
{
    const std::uint16_t version = readU16();
    if (fail())
        throw XStreamError("persistent stream ends inside an object's framing");
    obj.Read(*this, version);
    if (fail())
        throw XStreamError("persistent stream ends inside an object");
    // A Read that takes too few or too many bytes usually lands on some other byte here, so the
    // error shows at this object rather than in the next one.
    if (readU8() != kObjectEndMarker || fail())
        throw XStreamError("corrupt object in persistent stream");
}

void ipstream::readObject(Streamable& obj)
{
    if (fail())
        throw XStreamError("persistent stream read past a failure");
    if (depth_ >= kMaxStreamNestingDepth)
        throw XStreamError("objects nested too deeply in persistent stream");
    DepthGuard guard(depth_);
    const std::string name = readClassName();
    const char* expected = obj.StreamableName();
    // Compared before the body is read, so obj is unchanged on a mismatch. The mismatch doesn't
    // set the fail state; the exception is the only sign of it.
    if (!expected || name != expected)
        throw XStreamError("stored object of class " + name + " where another was expected");
    readVersionAndBody(obj);
}

std::unique_ptr<Streamable> ipstream::readObjectPtr()
{
    if (fail())
        throw XStreamError("persistent stream read past a failure");
    const std::uint8_t tag = readU8();
    if (fail())
        throw XStreamError("persistent stream ends before an object pointer");
    if (tag == kNullPointerTag)
        return nullptr;
    if (tag != kObjectPointerTag)
        throw XStreamError("corrupt object pointer in persistent stream");
    if (depth_ >= kMaxStreamNestingDepth)
        throw XStreamError("objects nested too deeply in persistent stream");
    DepthGuard guard(depth_);
    const std::string name = readClassName();
    // The new object is owned from here on, so it is freed if reading its body throws. A factory
    // that returns null is reported like an unregistered class.
    std::unique_ptr<Streamable> obj = StreamableRegistry::Instance().Create(name);
    if (!obj)
        throw XStreamError("stored object of unregistered class " + name);
    readVersionAndBody(*obj);
    return obj;
}
