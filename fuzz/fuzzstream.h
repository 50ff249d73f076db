#pragma once
// Persistent streams over the input bytes, for the targets of the stored classes' loaders.

#include "fuzzinput.h"

#include "platform/pstream.h"

#include <sstream>

// Calls read with a persistent stream over the bytes; a stream error, the loaders' answer to
// a damaged stream, ends the reading.
template <class Read>
void FuzzReadStream(const std::uint8_t* data, std::size_t size, Read&& read)
{
    std::istringstream in(FuzzText(data, size));
    ipstream is(in);
    try {
        read(is);
    } catch (const XStreamError&) {
    }
}
