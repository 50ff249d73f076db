#pragma once
// The stream string field: the single encoding of a text inside every stored object.
// Form: an unsigned 16-bit little-endian length, then that many bytes; 0xFFFF stands for a
// null text (no bytes follow). Texts of 65,535 bytes or more use the long form described in
// docs/pstream.md: the length word 0xFFFE, then a 32-bit little-endian length, then the bytes.
// Earlier writers could not store such texts (their length wrapped); every shorter text,
// 65,534 bytes included, keeps their plain form.

#include "platform/pstream.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Writes the field; a null text is written as 0xFFFF. Nothing is written when os has failed.
void WriteStreamString(opstream& os, const char* text);
void WriteStreamString(opstream& os, std::string_view text);

// Reads one field into a new NUL-terminated buffer; null when is had failed before reading,
// its length was cut off, or the field is a null text. Bytes are read even when the input
// ends partway (the stream is then failed); the buffer is terminated all the same.
std::unique_ptr<char[]> ReadStreamString(ipstream& is);

// The field as a text, or nothing for a null field (or a failed stream).
std::optional<std::string> ReadStreamStringOpt(ipstream& is);

// out becomes empty first; unless the stream has failed (before or while reading) it takes
// the text read (a null field leaves it empty).
void ReadStreamStringInto(ipstream& is, std::string& out);
