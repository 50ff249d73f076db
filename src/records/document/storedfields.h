#pragma once
// Checked fields of the stored forms of records (TagDoc, TagItem and their values) and of
// database definitions (TagTable, RecordDescription, DBInformation): 16-bit fields that must
// not wrap, counts that must not run past the input, and version checks.

#include "platform/pstream.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

// Writes value as an unsigned 16-bit field. A value outside 0 to 65535 would be stored
// wrapped and read back as another value (or, for a count, make the rest of the object
// unreadable), so it is refused: the stream is failed and XStreamError names the field.
template <std::integral T>
void WriteCheckedU16(opstream& os, T value, const char* field)
{
    if (!std::in_range<std::uint16_t>(value)) {
        os.setFail();
        throw XStreamError(std::string("cannot store ") + field + " " + std::to_string(value)
                           + " in 16 bits");
    }
    os.writeU16(static_cast<std::uint16_t>(value));
}

// Reads a count (16 bits, or 32 when wide) and checks that the input still holds that many
// items of at least minItemBytes each, so a corrupt count can neither allocate nor loop
// beyond the input.
inline std::uint32_t ReadCheckedCount(ipstream& is, std::uint64_t minItemBytes, const char* what,
                                      bool wide = false)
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
