#pragma once
// Shared pieces of the stored forms of tag tables, record layouts and database definitions:
// their 16-bit counts and their version checks.

#include "platform/pstream.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// Writes a 16-bit count. A count that does not fit fails the stream rather than storing a
// wrapped count that would read back as a different, shorter list. False when not written.
inline bool WriteCount16(opstream& os, std::size_t count)
{
    if (count > std::numeric_limits<std::uint16_t>::max()) {
        os.setFail();
        return false;
    }
    os.writeU16(static_cast<std::uint16_t>(count));
    return os.good();
}

// Reads a 16-bit count and checks that the input can still hold that many items of at
// least minItemBytes each, so a corrupt count can neither allocate nor loop beyond the input.
inline std::uint16_t ReadCount16(ipstream& is, std::uint64_t minItemBytes)
{
    const std::uint16_t count = is.readU16();
    if (is.fail())
        throw XStreamError("persistent stream ends before a count");
    is.requireRemaining(count, minItemBytes);
    return count;
}

// A stored version newer than this program writes has a layout it cannot know.
inline void RequireKnownVersion(std::uint16_t version, std::uint16_t newest, const char* className)
{
    if (version > newest)
        throw XStreamError(std::string("stored ") + className + " version "
                           + std::to_string(version) + " is newer than this program reads");
}
