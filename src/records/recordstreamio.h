#pragma once
// Checked fields of the stored forms of records (TagDoc, TagItem and their values): 16-bit
// fields that must not wrap, counts that must not run past the input, and version checks.

#include "platform/pstream.h"

#include <cstdint>
#include <string>

// Writes value as an unsigned 16-bit field. A value outside 0 to 65535 would be stored
// wrapped and read back as another value (or, for a count, make the rest of the record
// unreadable), so it is refused: the stream is failed and XStreamError names the field.
inline void WriteCheckedU16(opstream& os, long long value, const char* field)
{
    if (value < 0 || value > 0xFFFF) {
        os.setFail();
        throw XStreamError(std::string("cannot store ") + field + " " + std::to_string(value)
                           + " in 16 bits");
    }
    os.writeU16(static_cast<std::uint16_t>(value));
}

// Reads a count and checks that the input still holds that many items of at least
// minItemBytes each, so a corrupt count can neither allocate nor loop beyond the input.
inline std::uint32_t ReadCheckedCount(ipstream& is, bool wide, std::uint64_t minItemBytes,
                                      const char* what)
{
    const std::uint32_t count = wide ? is.readU32() : is.readU16();
    if (is.fail())
        throw XStreamError(std::string("stored ") + what + " ends before its count");
    is.requireRemaining(count, minItemBytes);
    return count;
}

// Versions outside oldest to newest have a layout this program cannot know.
inline void CheckStoredVersion(std::uint16_t version, std::uint16_t oldest, std::uint16_t newest,
                               const char* className)
{
    if (version < oldest || version > newest)
        throw XStreamError(std::string("unknown stored version ") + std::to_string(version)
                           + " of " + className);
}
