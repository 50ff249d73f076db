/*
 * Checks an in-memory output buffer whose positions count from a given base instead of zero. Tests
 * write and seek through a std::ostream laid over the buffer, then compare the collected bytes
 * from TakeBytes.
 */
#include "chart/file/positionedbuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(PositionedBuffer, PositionsAreThoseOfTheFileFromTheBaseOn)
{
    PositionedBuffer buffer(1000);
    std::ostream out(&buffer);
    EXPECT_EQ(static_cast<long long>(out.tellp()), 1000);
    out << "header";
    EXPECT_EQ(static_cast<long long>(out.tellp()), 1006);
    const std::string big(5000, 'x'); // several growths of the put area
    out.write(big.data(), static_cast<std::streamsize>(big.size()));
    EXPECT_EQ(static_cast<long long>(out.tellp()), 6006);
    EXPECT_EQ(buffer.TakeBytes(), "header" + big);
}

// An object patches what it wrote before (a count, an offset): the bytes after stay.
TEST(PositionedBuffer, SeekingBackOverwritesAndKeepsWhatFollows)
{
    PositionedBuffer buffer(10);
    std::ostream out(&buffer);
    out << "0123456789";
    out.seekp(12);
    out << "ab";
    EXPECT_EQ(static_cast<long long>(out.tellp()), 14);
    out.seekp(0, std::ios::end);
    EXPECT_EQ(static_cast<long long>(out.tellp()), 20);
    out << "XYZ";
    out.seekp(18);
    // The bytes so far cover positions 10 to 22. Seven characters from 18 replace "89XYZ" and add
    // two more, so one write both overwrites and extends.
    out << "0123456"; // past the old end
    EXPECT_TRUE(out.good());
    EXPECT_EQ(buffer.TakeBytes(), "01ab4567012345" "6");
}

TEST(PositionedBuffer, PlacesOutsideWhatWasWrittenCannotBeReached)
{
    // "abc" fills 10 to 12, so 9 lies just before the base and 14 just past the end position 13.
    for (const long long target : {9LL, 14LL, -1LL}) {
        SCOPED_TRACE(target);
        PositionedBuffer buffer(10);
        std::ostream out(&buffer);
        out << "abc";
        out.seekp(target);
        EXPECT_TRUE(out.fail());
        // A failed stream ignores output until cleared.
        out.clear();
        out << "d";
        EXPECT_EQ(buffer.TakeBytes(), "abcd");
    }
}

TEST(PositionedBuffer, NothingWrittenIsNoBytes)
{
    PositionedBuffer buffer(4);
    EXPECT_EQ(buffer.TakeBytes(), "");
}

} // namespace
