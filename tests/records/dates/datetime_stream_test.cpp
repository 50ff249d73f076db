/*
 * Fixes the stored byte form of DateTime, both as a bare body and as an object or pointer framed
 * by the persistent streams. Expected bytes are assembled with StoredBytes and compared with what
 * DateTime writes, or fed to its reader. Version 2 is written, while versions 1 and 2 can be read.
 * Two kinds of bad input are kept apart: cut data, unknown versions and wrong classes throw
 * XStreamError, whereas impossible field values load as a missing date or time.
 */
#include "records/dates/datetime.h"

#include "platform/scopedtimezone.h"
#include "storedbytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Bytes = std::string;

// The body of version 2: the day number, then a marker ('T' when a time follows) and the
// hour, minute and second bytes.
Bytes V2Body(std::uint32_t day, std::initializer_list<unsigned> markerAndTime)
{
    return StoredBytes().U32(day).Raw(markerAndTime).bytes;
}

// The body of version 1: the day number and a moment in seconds since 1 January 1901.
Bytes V1Body(std::uint32_t day, std::uint32_t moment)
{
    return StoredBytes().U32(day).U32(moment).bytes;
}

Bytes Raw(std::initializer_list<unsigned> values)
{
    return StoredBytes().Raw(values).bytes;
}

// A DateTime object as the persistent stream frames it.
Bytes Framed(std::uint16_t version, const Bytes& body)
{
    // Begin writes the class name and version that the reader checks before it hands over the
    // body, and End closes the object.
    return StoredBytes().Begin("DateTime", version).Append(body).End().bytes;
}

const std::uint32_t kJan5th2001 = 2451915; // day number of 5 January 2001

// An hour of -1 means no time. The date has to be set first, because SetDate clears the time.
DateTime At(int day, int month, int year, int hour = -1, int minute = 0, int second = 0)
{
    DateTime dt;
    dt.SetDate(day, month, year);
    if (hour >= 0)
        dt.SetTime(hour, minute, second);
    return dt;
}

// Calls Write directly, so the result holds only the body, without class name or version.
Bytes Body(const DateTime& dt)
{
    std::ostringstream out;
    opstream os(out);
    dt.Write(os);
    return out.str();
}

DateTime ReadBody(const Bytes& bytes, std::uint16_t version)
{
    std::istringstream in(bytes);
    ipstream is(in);
    // The target starts with another date and a time, so a field that Read forgets to overwrite
    // shows up in the checks.
    DateTime dt = At(15, 6, 1980, 10, 20, 30);
    dt.Read(is, version);
    return dt;
}

DateTime ReadFramed(const Bytes& bytes)
{
    std::istringstream in(bytes);
    ipstream is(in);
    DateTime dt = At(15, 6, 1980, 10, 20, 30);
    is >> dt;
    return dt;
}

} // namespace

TEST(DateTimeStream, BodyWithoutTime)
{
    // Ties the constant to TDate first; otherwise a wrong day number would make the byte
    // comparisons below misleading.
    ASSERT_EQ(TDate(5, 1, 2001).Julian(), kJan5th2001);
    // The body has 8 bytes with or without a time: four for the day, the marker and three time
    // bytes, which are zero after 'N'.
    EXPECT_EQ(Body(At(5, 1, 2001)), V2Body(kJan5th2001, {'N', 0, 0, 0}));
}

TEST(DateTimeStream, BodyWithTime)
{
    EXPECT_EQ(Body(At(5, 1, 2001, 23, 59, 7)), V2Body(kJan5th2001, {'T', 23, 59, 7}));
}

TEST(DateTimeStream, NoDateIsDayNumberZero)
{
    DateTime dt;
    // A default DateTime holds the current date and time. Parsing a text that is no date removes
    // both.
    dt.ParseDateText("no date here");
    EXPECT_EQ(Body(dt), V2Body(0, {'N', 0, 0, 0}));
}

TEST(DateTimeStream, ObjectRoundTrip)
{
    // The second value is midnight, which must come back as a time of 0:00:00 and not as a missing
    // time. The last is the first day of year 1.
    for (const DateTime& original : {At(5, 1, 2001), At(29, 2, 2000, 0, 0, 0),
                                     At(31, 12, 1999, 23, 59, 59), At(1, 1, 1)}) {
        std::ostringstream out;
        opstream os(out);
        os << original;
        ASSERT_TRUE(os.good());
        const DateTime back = ReadFramed(out.str());
        EXPECT_EQ(back.GetDate(), original.GetDate());
        EXPECT_EQ(back.HasTime(), original.HasTime());
        EXPECT_EQ(back.GetHour(), original.GetHour());
        EXPECT_EQ(back.GetMinute(), original.GetMinute());
        EXPECT_EQ(back.GetSecond(), original.GetSecond());
    }
}

TEST(DateTimeStream, WithoutTimeReadsBackWithZeroTime)
{
    // ReadFramed starts from 10:20:30, so the zeros below prove that reading 'N' resets the time.
    const DateTime back = ReadFramed(Framed(2, V2Body(kJan5th2001, {'N', 0, 0, 0})));
    EXPECT_EQ(back.GetDate(), TDate(5, 1, 2001));
    EXPECT_FALSE(back.HasTime());
    EXPECT_EQ(back.GetHour(), 0);
    EXPECT_EQ(back.GetMinute(), 0);
    EXPECT_EQ(back.GetSecond(), 0);
}

// Only an upper-case 'T' with a possible time gives a time. One field out of range drops the whole
// time, but the date stays and nothing is thrown.
TEST(DateTimeStream, Version2Forms)
{
    const struct {
        Bytes tail;
        bool hasTime;
        int hour, minute, second;
        const char* what;
    } cases[] = {
        {Raw({'T', 13, 14, 15}), true, 13, 14, 15, "time"},
        {Raw({'N', 0, 0, 0}), false, 0, 0, 0, "no time"},
        {Raw({'N', 13, 14, 15}), false, 0, 0, 0, "no time, bytes ignored"},
        {Raw({'X', 13, 14, 15}), false, 0, 0, 0, "unknown marker"},
        {Raw({'t', 13, 14, 15}), false, 0, 0, 0, "lower-case marker"},
        {Raw({'T', 24, 0, 0}), false, 0, 0, 0, "hour outside the day"},
        {Raw({'T', 0, 60, 0}), false, 0, 0, 0, "minute outside the hour"},
        {Raw({'T', 0, 0, 255}), false, 0, 0, 0, "second outside the minute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With an empty list V2Body yields just the four day bytes, and the tail supplies the
        // marker and the time.
        const DateTime dt = ReadFramed(Framed(2, V2Body(kJan5th2001, {}) + c.tail));
        EXPECT_EQ(dt.GetDate(), TDate(5, 1, 2001));
        EXPECT_EQ(dt.HasTime(), c.hasTime);
        EXPECT_EQ(dt.GetHour(), c.hour);
        EXPECT_EQ(dt.GetMinute(), c.minute);
        EXPECT_EQ(dt.GetSecond(), c.second);
    }
}

TEST(DateTimeStream, Version1TakesTheLocalTimeOfTheMoment)
{
    // The stored moment is converted to local time, so the zone is pinned to five hours west of
    // UTC without daylight saving; otherwise the result would depend on the machine.
    const ScopedTimeZone zone("EST5");
    // 1 January 1970 18:14:15 UTC is 13:14:15 five hours west.
    const std::uint32_t moment = 2177452800u + 18 * 3600 + 14 * 60 + 15;
    const DateTime dt = ReadFramed(Framed(1, V1Body(kJan5th2001, moment)));
    // The date comes from the day number. The moment lies on 1 January 1970 and contributes only
    // its time of day.
    EXPECT_EQ(dt.GetDate(), TDate(5, 1, 2001));
    EXPECT_TRUE(dt.HasTime());
    EXPECT_EQ(dt.GetHour(), 13);
    EXPECT_EQ(dt.GetMinute(), 14);
    EXPECT_EQ(dt.GetSecond(), 15);
}

// Day numbers outside the calendar load without an exception and leave no date, yet the time is
// still read. HasTime can therefore be true while IsValid is false.
TEST(DateTimeStream, StoredDayNumbersOutsideTheCalendarAreNoDate)
{
    for (std::uint32_t day : {0u, 1u, 0xFFFFFFFFu}) {
        const DateTime dt = ReadFramed(Framed(2, V2Body(day, {'T', 1, 2, 3})));
        EXPECT_FALSE(dt.IsValid()) << day;
        EXPECT_TRUE(dt.HasTime());
    }
}

TEST(DateTimeStream, UnknownVersionsAreCorrupt)
{
    // These values surround the two known versions, 1 and 2. Both the framed read and a direct
    // Read must refuse them.
    for (std::uint16_t version : {0, 3, 0xFFFF}) {
        EXPECT_THROW(ReadFramed(Framed(version, V2Body(kJan5th2001, {'N', 0, 0, 0}))),
                     XStreamError)
            << version;
        EXPECT_THROW(ReadBody(V2Body(kJan5th2001, {'N', 0, 0, 0}), version), XStreamError)
            << version;
    }
}

TEST(DateTimeStream, TruncatedBodiesAreCorrupt)
{
    const Bytes v2 = V2Body(kJan5th2001, {'T', 1, 2, 3});
    const Bytes v1 = V1Body(kJan5th2001, 2177452800u);
    // Every proper prefix is tried, from no bytes up to one byte short, so a cut inside the day
    // number and one inside the time both have to throw.
    for (std::size_t n = 0; n < v2.size(); ++n)
        EXPECT_THROW(ReadBody(v2.substr(0, n), 2), XStreamError) << n;
    for (std::size_t n = 0; n < v1.size(); ++n)
        EXPECT_THROW(ReadBody(v1.substr(0, n), 1), XStreamError) << n;
    // In framed form the cuts also fall inside the class name, the version and the closing mark.
    const Bytes framed = Framed(2, v2);
    for (std::size_t n = 0; n < framed.size(); ++n)
        EXPECT_THROW(ReadFramed(framed.substr(0, n)), XStreamError) << n;
}

TEST(DateTimeStream, ObjectPointers)
{
    // Reading a pointer creates the object from its stored class name, so the class must be
    // registered before the read below.
    RegisterDateTimeStreamable();
    RegisterDateTimeStreamable(); // a second registration changes nothing
    ASSERT_TRUE(StreamableRegistry::Instance().IsRegistered("DateTime"));

    const DateTime original = At(5, 1, 2001, 8, 9, 10);
    std::ostringstream out;
    opstream os(out);
    // The cast gives the null pointer its DateTime type, so that it is written through the same
    // operator as a real one.
    os << &original << static_cast<const DateTime*>(nullptr);
    EXPECT_EQ(out.str(), StoredBytes()
                             .Ptr("DateTime", 2)
                             .Append(V2Body(kJan5th2001, {'T', 8, 9, 10}))
                             .End()
                             .Null()
                             .bytes);

    std::istringstream in(out.str());
    ipstream is(in);
    std::unique_ptr<DateTime> first;
    // Starts with an object, so that reading the stored null must be seen to empty the pointer.
    std::unique_ptr<DateTime> second = std::make_unique<DateTime>();
    is >> first >> second;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetDate(), TDate(5, 1, 2001));
    EXPECT_TRUE(first->HasTime());
    EXPECT_EQ(first->GetHour(), 8);
    EXPECT_EQ(first->GetMinute(), 9);
    EXPECT_EQ(first->GetSecond(), 10);
    EXPECT_FALSE(second);
}

namespace {

// Another stored class, to show that a pointer read as a DateTime must hold one.
class OtherStored : public Streamable {
public:
    const char* StreamableName() const override { return "DateTimeTestOther"; }
    std::uint16_t StreamableVersion() const override { return 1; }
    void Write(opstream& os) const override { os.writeU32(kJan5th2001); }
    void Read(ipstream& is, std::uint16_t) override { is.readU32(); }
};

} // namespace

TEST(DateTimeStream, PointerOfAnotherClassIsRefused)
{
    // The class is registered and its body is well formed, so the reader can build the object. The
    // refusal below can then come only from its not being a DateTime.
    StreamableRegistry::Instance().Register("DateTimeTestOther",
                                            [] { return std::make_unique<OtherStored>(); });
    std::ostringstream out;
    opstream os(out);
    const OtherStored other;
    os.writeObjectPtr(&other);

    std::istringstream in(out.str());
    ipstream is(in);
    std::unique_ptr<DateTime> dt;
    EXPECT_THROW(is >> dt, XStreamError);
    EXPECT_FALSE(dt);
}

TEST(DateTimeStream, ObjectOfAnotherClassIsRefused)
{
    // The name has the same length as the real one and differs in the last letter, and version and
    // body are valid, so only a full comparison of the name can reject it.
    const Bytes other =
        StoredBytes().Begin("DateTimX", 2).Append(V2Body(kJan5th2001, {'N', 0, 0, 0})).End().bytes;
    EXPECT_THROW(ReadFramed(other), XStreamError);
}

TEST(DateTimeStream, BuiltObjectsStartWithoutDateOrTime)
{
    // The stream builder must not take over the current date and time, as the default constructor
    // does.
    const std::unique_ptr<Streamable> built = DateTime::Streamer::Build();
    const auto* dt = dynamic_cast<const DateTime*>(built.get());
    ASSERT_NE(dt, nullptr);
    EXPECT_FALSE(dt->IsValid());
    EXPECT_FALSE(dt->HasTime());
    EXPECT_STREQ(dt->StreamableName(), "DateTime");
    EXPECT_EQ(dt->StreamableVersion(), 2);
}
