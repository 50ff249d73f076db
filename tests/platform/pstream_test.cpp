/*
 * Exercises the binary object streams: opstream writes integers, raw bytes and framed Streamable
 * objects, and ipstream reads them back. For an object read through a pointer, the registry
 * creates an instance from the class name in the stream, and its Read then fills it according to
 * the stored version. The registry is shared by the whole process, so tests that read TestPoint or
 * TestList through pointers register them first. Other tests feed in damaged or very deep input
 * and check positions and seek counts.
 */
#include "platform/pstream.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace {

// A leaf class with two stored versions: version 1 held x only, version 2 added y.
class TestPoint : public Streamable {
public:
    TestPoint() = default;
    TestPoint(std::int32_t x, std::int32_t y, std::uint16_t version = 2)
        : x(x), y(y), writeVersion(version) {}
    const char* StreamableName() const override { return "TestPoint"; }
    // The framing stores this number ahead of the body, so it has to agree with the fields that
    // Write emits.
    std::uint16_t StreamableVersion() const override { return writeVersion; }
    void Write(opstream& os) const override
    {
        os.writeI32(x);
        if (writeVersion >= 2)
            os.writeI32(y);
    }
    void Read(ipstream& is, std::uint16_t version) override
    {
        readVersion = version;
        x = is.readI32();
        // The value -1 differs from the default 0, so a test can tell that the version 1 branch
        // ran.
        y = version >= 2 ? is.readI32() : -1;
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t writeVersion = 2;
    std::uint16_t readVersion = 0;
};

// A container of owned object pointers, each possibly null: the shape of record lists.
class TestList : public Streamable {
public:
    const char* StreamableName() const override { return "TestList"; }
    std::uint16_t StreamableVersion() const override { return 1; }
    void Write(opstream& os) const override
    {
        os.writeU32(static_cast<std::uint32_t>(items.size()));
        for (const auto& item : items)
            os.writeObjectPtr(item.get());
    }
    void Read(ipstream& is, std::uint16_t) override
    {
        const std::uint32_t count = is.readU32();
        // Checking before the loop refuses a forged count at once: 0xFFFFFFFF with one byte left
        // throws here, before a single item is read.
        is.requireRemaining(count); // each pointer takes at least one byte
        items.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            items.push_back(is.readObjectPtr());
    }

    std::vector<std::unique_ptr<Streamable>> items;
};

// Writes the same body as TestPoint under a name that is not registered, so writing works while
// reading through a pointer is refused.
class UnregisteredThing : public TestPoint {
public:
    const char* StreamableName() const override { return "UnregisteredThing"; }
};

// Can be called by test after test: Register returns false for a name already held and keeps the
// first factory, and that result is ignored here.
void RegisterTestClasses()
{
    auto& registry = StreamableRegistry::Instance();
    registry.Register("TestPoint", [] { return std::make_unique<TestPoint>(); });
    registry.Register("TestList", [] { return std::make_unique<TestList>(); });
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// Runs write against an in-memory stream and returns the bytes produced. It expects the stream to
// end good, so a test of a failing write builds its own opstream.
template <class WriteFn>
std::string Written(WriteFn write)
{
    std::ostringstream out;
    opstream os(out);
    write(os);
    EXPECT_TRUE(os.good());
    return out.str();
}

// Builds a chain of depth lists counting the root, the innermost one empty. The loop starts at 1
// because the root is the first level: depth 3 adds two children.
std::unique_ptr<TestList> NestedLists(int depth)
{
    auto root = std::make_unique<TestList>();
    TestList* at = root.get();
    for (int i = 1; i < depth; ++i) {
        auto child = std::make_unique<TestList>();
        // Taken before the move, which leaves child null; the list itself keeps its address under
        // the new owner.
        TestList* next = child.get();
        at->items.push_back(std::move(child));
        at = next;
    }
    return root;
}

} // namespace

TEST(PStream, IntegersAreLittleEndian)
{
    // The values make the output count up: 0x0302 comes out as 2, 3 and 0x07060504 as 4 to 7. In
    // between, -2 in 16 bits is FE FF.
    const std::string bytes = Written([](opstream& os) {
        os.writeU8(0x01);
        os.writeU16(0x0302);
        os.writeU32(0x07060504);
        os.writeI16(-2);
        os.writeI32(-3);
        os.writeI64(0x0F0E0D0C0B0A0908);
    });
    EXPECT_EQ(bytes, Bytes({1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF,
                            8, 9, 10, 11, 12, 13, 14, 15}));

    std::istringstream in(bytes);
    ipstream is(in);
    EXPECT_EQ(is.readU8(), 0x01);
    EXPECT_EQ(is.readU16(), 0x0302);
    EXPECT_EQ(is.readU32(), 0x07060504u);
    EXPECT_EQ(is.readI16(), -2);
    EXPECT_EQ(is.readI32(), -3);
    EXPECT_EQ(is.readI64(), 0x0F0E0D0C0B0A0908);
    EXPECT_TRUE(is.good());
}

TEST(PStream, ShortReadFailsAndGivesZero)
{
    std::istringstream in(Bytes({0x11, 0x22, 0x33}));
    ipstream is(in);
    EXPECT_EQ(is.readU32(), 0u);
    EXPECT_TRUE(is.fail());
    // Once failed, reads give nothing even if bytes were there.
    is.clear();
    is.seekg(0);
    EXPECT_EQ(is.readU8(), 0x11);
    // Two bytes are still unread, so the 0 below comes from the fail state and not from the end of
    // the input.
    is.setFail();
    EXPECT_EQ(is.readU8(), 0);
}

TEST(PStream, ReadBytesReportsShortCount)
{
    std::istringstream in("abc");
    ipstream is(in);
    char buf[8] = {};
    EXPECT_EQ(is.readBytes(buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_TRUE(is.fail());
}

TEST(PStream, ObjectFramingBytes)
{
    const TestPoint point(1, 2);
    const std::string bytes = Written([&](opstream& os) {
        os.writeObjectPtr(nullptr);
        os.writeObjectPtr(&point);
        os.writeObject(point);
    });
    // An object is a 16-bit name length, the name, a 16-bit version, the body and the end marker
    // 0x5D, here 22 bytes. A pointer puts one tag byte in front, 0 for null and 1 for an object.
    const std::string object = Bytes({9, 0}) + "TestPoint" + Bytes({2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x5D});
    EXPECT_EQ(bytes, Bytes({0x00}) + Bytes({0x01}) + object + object);
}

TEST(PStream, ObjectRoundTripPassesStoredVersion)
{
    RegisterTestClasses();
    struct Case {
        std::uint16_t version;
        std::int32_t expectY;
    };
    for (const Case& c : {Case{1, -1}, Case{2, 20}}) {
        const TestPoint point(10, 20, c.version);
        const std::string bytes = Written([&](opstream& os) {
            os.writeObject(point);
            os.writeObjectPtr(&point);
        });
        std::istringstream in(bytes);
        ipstream is(in);
        // Reading by reference fills this object of the caller's; the pointer read further down
        // creates a new one through the registry.
        TestPoint byRef;
        is.readObject(byRef);
        EXPECT_EQ(byRef.readVersion, c.version);
        EXPECT_EQ(byRef.x, 10);
        EXPECT_EQ(byRef.y, c.expectY);
        auto byPtr = is.readObjectPtrAs<TestPoint>();
        ASSERT_NE(byPtr, nullptr);
        EXPECT_EQ(byPtr->readVersion, c.version);
        EXPECT_EQ(byPtr->y, c.expectY);
        EXPECT_TRUE(is.good());
    }
}

TEST(PStream, NestedPointersRoundTrip)
{
    RegisterTestClasses();
    TestList list;
    list.items.push_back(std::make_unique<TestPoint>(1, 2));
    list.items.push_back(nullptr);
    auto inner = std::make_unique<TestList>();
    inner->items.push_back(std::make_unique<TestPoint>(3, 4));
    list.items.push_back(std::move(inner));

    const std::string bytes = Written([&](opstream& os) { os.writeObjectPtr(&list); });
    std::istringstream in(bytes);
    ipstream is(in);
    auto read = is.readObjectPtrAs<TestList>();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->items.size(), 3u);
    EXPECT_EQ(dynamic_cast<TestPoint&>(*read->items[0]).y, 2);
    EXPECT_EQ(read->items[1], nullptr);
    auto& readInner = dynamic_cast<TestList&>(*read->items[2]);
    ASSERT_EQ(readInner.items.size(), 1u);
    EXPECT_EQ(dynamic_cast<TestPoint&>(*readInner.items[0]).x, 3);
    EXPECT_EQ(is.remaining(), 0u);
}

TEST(PStream, NullPointerReadsBackNull)
{
    std::istringstream in(Written([](opstream& os) { os.writeObjectPtr(nullptr); }));
    ipstream is(in);
    EXPECT_EQ(is.readObjectPtr(), nullptr);
    EXPECT_TRUE(is.good());
}

TEST(PStream, UnknownOrUnexpectedClassIsRefused)
{
    RegisterTestClasses();
    const UnregisteredThing thing;
    const TestPoint point(1, 2);
    {
        std::istringstream in(Written([&](opstream& os) { os.writeObjectPtr(&thing); }));
        ipstream is(in);
        EXPECT_THROW(is.readObjectPtr(), XStreamError);
    }
    {
        std::istringstream in(Written([&](opstream& os) { os.writeObject(point); }));
        ipstream is(in);
        TestList list;
        EXPECT_THROW(is.readObject(list), XStreamError);
    }
    {
        std::istringstream in(Written([&](opstream& os) { os.writeObjectPtr(&point); }));
        ipstream is(in);
        // The class is registered and can be created, but it is not a TestList, so the typed read
        // refuses it.
        EXPECT_THROW(is.readObjectPtrAs<TestList>(), XStreamError);
    }
}

TEST(PStream, RegistryKeepsFirstRegistration)
{
    auto& registry = StreamableRegistry::Instance();
    EXPECT_TRUE(registry.Register("TestFirstWins", [] { return std::make_unique<TestPoint>(1, 1); }));
    EXPECT_FALSE(registry.Register("TestFirstWins", [] { return std::make_unique<TestList>(); }));
    auto made = registry.Create("TestFirstWins");
    ASSERT_NE(made, nullptr);
    // The first factory makes a TestPoint and the second a TestList, so this name tells which one
    // was kept.
    EXPECT_STREQ(made->StreamableName(), "TestPoint");
    EXPECT_TRUE(registry.IsRegistered("TestFirstWins"));
    EXPECT_FALSE(registry.IsRegistered("TestNeverRegistered"));
    EXPECT_EQ(registry.Create("TestNeverRegistered"), nullptr);
    EXPECT_FALSE(registry.Register("", [] { return std::make_unique<TestList>(); }));
    EXPECT_FALSE(registry.Register(std::string(kMaxStreamableNameLength + 1, 'n'),
                                   [] { return std::make_unique<TestList>(); }));
    EXPECT_FALSE(registry.Register("TestNoFactory", nullptr));
}

TEST(PStream, CorruptFramingIsRefused)
{
    RegisterTestClasses();
    const std::string body = Bytes({2, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    const std::string name = Bytes({9, 0}) + "TestPoint";
    // Lengths are little-endian: 0x00, 0x01 announces 256 characters, and 0xF0, 0x00 announces 240
    // where four follow. The list case claims 0xFFFFFFFF items with one byte left, which
    // TestList::Read refuses through requireRemaining.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"pointer tag", Bytes({0x02}) + name + body + "]"},
        {"end marker", Bytes({0x01}) + name + body + "["},
        {"empty class name", Bytes({0x01, 0, 0}) + body + "]"},
        {"null class name", Bytes({0x01, 0xFF, 0xFF}) + body + "]"},
        {"overlong class name", Bytes({0x01, 0x00, 0x01}) + std::string(256, 'A') + body + "]"},
        {"name length past end", Bytes({0x01, 0xF0, 0x00}) + "Test"},
        {"list count past end", Bytes({0x01, 8, 0}) + "TestList" + Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0})},
    };
    for (const auto& [what, bytes] : cases) {
        std::istringstream in(bytes);
        ipstream is(in);
        EXPECT_THROW(is.readObjectPtr(), XStreamError) << what;
    }
}

TEST(PStream, EveryTruncationIsRefused)
{
    RegisterTestClasses();
    TestList list;
    list.items.push_back(std::make_unique<TestPoint>(5, 6));
    list.items.push_back(nullptr);
    list.items.push_back(NestedLists(3));
    const std::string bytes = Written([&](opstream& os) { os.writeObjectPtr(&list); });
    // Stops one short of the full size, so the longest input lacks just the final end marker; size
    // 0 is the empty input.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::istringstream in(bytes.substr(0, size));
        ipstream is(in);
        EXPECT_THROW(is.readObjectPtr(), XStreamError) << "cut at " << size;
    }
}

TEST(PStream, NestingDepthIsBounded)
{
    RegisterTestClasses();
    {
        auto deepest = NestedLists(kMaxStreamNestingDepth);
        std::istringstream in(Written([&](opstream& os) { os.writeObjectPtr(deepest.get()); }));
        ipstream is(in);
        EXPECT_NE(is.readObjectPtr(), nullptr);
    }
    {
        // One level more makes the writer fail by its state, not by an exception. Written would
        // count that as a test failure, hence the stream made by hand.
        auto tooDeep = NestedLists(kMaxStreamNestingDepth + 1);
        std::ostringstream out;
        opstream os(out);
        os.writeObjectPtr(tooDeep.get());
        EXPECT_TRUE(os.fail());
    }
    // A hostile input nesting far deeper than any writer would.
    std::string bytes;
    // The writer refuses this depth, so the bytes are put together by hand, 17 for a level: a
    // version 1 list of one item. That count fits the bytes that follow, which leaves the depth
    // limit to stop the recursion.
    for (int i = 0; i < 10000; ++i)
        bytes += Bytes({0x01, 8, 0}) + "TestList" + Bytes({1, 0, 1, 0, 0, 0});
    std::istringstream in(bytes);
    ipstream is(in);
    EXPECT_THROW(is.readObjectPtr(), XStreamError);
}

TEST(PStream, RequireRemainingGuardsCounts)
{
    std::istringstream in(std::string(10, 'x'));
    ipstream is(in);
    is.readU16();
    EXPECT_EQ(is.remaining(), 8u);
    EXPECT_NO_THROW(is.requireRemaining(2, 4));
    EXPECT_THROW(is.requireRemaining(3, 3), XStreamError);
    EXPECT_TRUE(is.fail());
    is.clear();
    // 2 to the 62nd times 8 is 2 to the 65th, which wraps to 0 in 64 bits, so a check on the plain
    // product would let this count pass.
    EXPECT_THROW(is.requireRemaining(std::uint64_t(1) << 62, 8), XStreamError);
    // The position is unchanged by the checks.
    is.clear();
    EXPECT_EQ(is.tellg(), 2);
}

TEST(PStream, OutputPositionsAreAbsoluteAndBackPatch)
{
    std::stringstream out;
    out << "HEADER";
    opstream os(out);
    EXPECT_EQ(os.tellp(), 6);
    // The placeholder at 6 takes four bytes and the data four more, so end is 14, and that number
    // then overwrites the placeholder. Without the return to end, the next write would land on the
    // data.
    const std::int64_t slot = os.tellp();
    os.writeU32(0);
    os.writeBytes("data", 4);
    const std::int64_t end = os.tellp();
    os.seekp(slot);
    os.writeU32(static_cast<std::uint32_t>(end));
    os.seekp(end);
    os.writeU8(0xAA);
    EXPECT_TRUE(os.good());
    EXPECT_EQ(out.str(), "HEADER" + Bytes({14, 0, 0, 0}) + "data" + Bytes({0xAA}));

    std::istringstream in(out.str());
    ipstream is(in);
    is.seekg(6);
    EXPECT_EQ(is.readU32(), 14u);
    is.seekg(14);
    EXPECT_EQ(is.readU8(), 0xAA);
}

TEST(PStream, FailedOutputWritesNothing)
{
    std::ostringstream out;
    opstream os(out);
    os.setFail();
    os.writeU32(1);
    const TestPoint point(1, 2);
    os.writeObjectPtr(&point);
    EXPECT_TRUE(os.fail());
    EXPECT_EQ(out.str(), "");
}

TEST(PStream, RandomAndMutatedBytesNeverCrash)
{
    RegisterTestClasses();
    TestList list;
    for (int i = 0; i < 4; ++i)
        list.items.push_back(std::make_unique<TestPoint>(i, -i));
    list.items.push_back(NestedLists(4));
    const std::string valid = Written([&](opstream& os) { os.writeObjectPtr(&list); });

    // Anything but a clean refusal (another exception, a crash, a hang under the sanitizers)
    // fails the test.
    const auto readOrRefuse = [](const std::string& bytes) {
        std::istringstream in(bytes);
        ipstream is(in);
        try {
            return is.readObjectPtr() != nullptr;
        } catch (const XStreamError&) {
            return false;
        }
    };
    ASSERT_TRUE(readOrRefuse(valid));

    // The fixed seed repeats the same inputs with a given standard library, so a reported round
    // number can be run again.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        // Even rounds overwrite one to five of the valid bytes and then cut them at a random
        // length. Odd rounds are noise of at least one byte, since bytes[0] may be set.
        if (round % 2 == 0) {
            bytes = valid;
            const int flips = 1 + round % 5;
            for (int f = 0; f < flips; ++f)
                bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng)] =
                    static_cast<char>(byte(rng));
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(rng));
        } else {
            bytes.resize(std::uniform_int_distribution<std::size_t>(1, 64)(rng));
            for (char& c : bytes)
                c = static_cast<char>(byte(rng));
            if (round % 3 == 0)
                bytes[0] = 0x01; // reach the class name and the body more often
        }
        // XStreamError is caught inside the lambda, so what reaches this check is another
        // exception, such as std::bad_alloc from an unchecked length.
        EXPECT_NO_THROW(readOrRefuse(bytes)) << "round " << round;
    }
}

namespace {

// The bytes of a string behind a buffer that counts how often it is asked to seek, as a
// file's buffer turns each seek into a call into the system.
class SeekCountingBuffer : public std::stringbuf {
public:
    explicit SeekCountingBuffer(const std::string& bytes) : std::stringbuf(bytes, std::ios::in) {}
    int seeks = 0;

protected:
    // istream::tellg also arrives here, as a move of 0 from the current position, so asking for
    // the position counts as a seek.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        ++seeks;
        return std::stringbuf::seekoff(off, dir, which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        ++seeks;
        return std::stringbuf::seekpos(pos, which);
    }
};

} // namespace

TEST(PStream, CountChecksAndPositionsCostNoSeeks)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += std::string("\x03\x00", 2) + std::string(300, 'a'); // a count of 3, 300 bytes
    SeekCountingBuffer buffer(bytes);
    std::istream in(&buffer);
    ipstream is(in);
    std::vector<char> text(300);
    for (int i = 0; i < 1000; ++i) {
        // A record is 302 bytes, so reading its count leaves the position at i * 302 + 2. The 3 *
        // 100 bytes asked for are exactly what the last record still has.
        is.requireRemaining(is.readU16(), 100);
        ASSERT_GE(is.remaining(), 300u);
        ASSERT_EQ(is.tellg(), static_cast<std::int64_t>(i) * 302 + 2);
        ASSERT_EQ(is.readBytes(text.data(), text.size()), text.size());
    }
    EXPECT_EQ(is.remaining(), 0u);
    EXPECT_LE(buffer.seeks, 3); // the size once, and the position once
    is.seekg(10);
    EXPECT_EQ(is.tellg(), 10);
    EXPECT_EQ(is.remaining(), bytes.size() - 10);
}

TEST(PStream, InputThatGrewIsMeasuredAgainBeforeACountIsRefused)
{
    std::stringstream data(std::string(8, 'x'), std::ios::in | std::ios::out | std::ios::binary);
    ipstream is(data);
    EXPECT_EQ(is.remaining(), 8u);
    // The put position starts at 0; without this seek the new text would overwrite the 8 bytes
    // instead of following them.
    data.seekp(0, std::ios::end);
    data << std::string(100, 'y');
    is.requireRemaining(50); // not refused: the input holds 108 bytes now
    is.forgetSize();
    EXPECT_EQ(is.remaining(), 108u);
    EXPECT_THROW(is.requireRemaining(200), XStreamError);
}
