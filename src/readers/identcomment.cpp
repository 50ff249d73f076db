/*
 * Reads the identification comment as a flat list of pairs. ParseIdentComment checks the opening
 * words, then NextIdentPair moves one cursor through the text while ApplyPair puts options on the
 * reader and holds back the format. After the last pair that format goes to the registry and is
 * compared with the reader's name. ReadUpToTagEnd separately fetches text from a stream.
 */
#include "readers/identcomment.h"

#include "platform/text.h"
#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "records/text/safecompare.h"

#include <cstring>
#include <istream>

namespace {

bool StartsNoCase(const char* text, const char* prefix)
{
    return SafeStrnicmp(text, prefix, std::strlen(prefix)) == 0;
}

const char* SkipBlanks(const char* text)
{
    while (*text == ' ')
        ++text;
    return text;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Stores one key's value on the reader; the format goes to expected.
void ApplyPair(const std::string& key, const std::string& value, Reader& reader,
               std::string& expected)
{
    struct KeyCode {
        const char* key;
        int code;
    };
    static constexpr KeyCode kKeys[] = {
        {"OPT", Reader::kOpt},
        {"SYSTEM", Reader::kSystem},
        {"DATABASE", Reader::kDatabase},
        {"RECORD_URL_FORMAT", Reader::kRecordUrlFormat},
        {"IMAGE_URL_FORMAT", Reader::kImageUrlFormat},
        {"VERSION_MIN", Reader::kVersionMin},
        {"VERSION_REC", Reader::kVersionRec},
        {"VERSION_URL", Reader::kVersionUrl},
        {"VERSION_TEXT", Reader::kVersionText},
        {"FIND_START", Reader::kFindStart},
    };
    // Kept off the reader because ParseIdentComment compares it once the pairs are read; a second
    // FORMAT replaces the first. Other keys missing from the table are ignored.
    if (key == "FORMAT") {
        expected = value;
        return;
    }
    for (const auto& entry : kKeys) {
        if (key == entry.key) {
            reader.Set(entry.code, value.c_str());
            return;
        }
    }
}

} // namespace

bool NextIdentPair(const char*& cursor, std::string& key, std::string& value)
{
    key.clear();
    value.clear();
    while (*cursor && IsWhiteSpace(*cursor))
        ++cursor;
    if (!*cursor)
        return false;

    const char* const start = cursor;
    const char* valueStart = nullptr;
    bool quoted = false;
    while (*cursor) {
        const char c = *cursor;
        if (!valueStart) {
            if (IsWhiteSpace(c))
                break;
            if (c == '=') {
                key.assign(start, cursor);
                ++cursor;
                if (*cursor == '"') {
                    quoted = true;
                    ++cursor;
                }
                valueStart = cursor;
                // Skips the shared increment below, so an empty value such as "OPT= " ends at the
                // blank after the sign instead of running on into the next word.
                continue;
            }
        } else if (quoted ? c == '"' : IsWhiteSpace(c)) {
            break; // a closing quote stays under the cursor and starts the next token
        }
        ++cursor;
    }

    std::string& filled = valueStart ? value : key;
    if (valueStart)
        value.assign(valueStart, cursor);
    else
        key.assign(start, cursor);
    // "FORMAT=CSV-->" gives the value "CSV". After DATABASE="CAPLUS"--> the leftover token is the
    // closing quote with the end marker, four characters, and is cut to a lone quote, a key that
    // ApplyPair ignores.
    if (filled.size() > 3) {
        if (EndsWith(filled, "-->"))
            filled.resize(filled.size() - 3);
        else if (EndsWith(filled, "--"))
            filled.resize(filled.size() - 2);
    }
    return !key.empty();
}

int ParseIdentComment(ReaderRegistry* registry, const char* text, Reader* reader,
                      bool afterPrefix)
{
    if (!text || !reader)
        return kIdentNone;
    // Cleared before the tests below, so that an early return leaves no format from an earlier
    // comment behind.
    if (registry)
        registry->ClearExpectedReader();

    const char* cursor = text;
    if (!afterPrefix) {
        if (std::strncmp(cursor, "<!--", 4) == 0)
            cursor += 4;
        cursor = SkipBlanks(cursor);
        if (StartsNoCase(cursor, "VORLIN "))
            cursor += 7;
        else if (!StartsNoCase(cursor, "IDENT "))
            return kIdentNone;
    }
    cursor = SkipBlanks(cursor);
    // After IDENT the pairs may come in any order; without it the first has to be FORMAT, so
    // "VORLIN SYSTEM=STN FORMAT=CSV" gives kIdentNone.
    if (StartsNoCase(cursor, "IDENT "))
        cursor += 6;
    else if (!StartsNoCase(cursor, "FORMAT"))
        return kIdentNone;

    std::string expected;
    std::string key;
    std::string value;
    // Options reach the reader as they are read, so they stay set on it even when the result is
    // kIdentOther.
    while (NextIdentPair(cursor, key, value) && key != "--" && key != "-->")
        ApplyPair(key, value, *reader, expected);

    if (registry)
        registry->SetExpectedReader(expected);
    if (expected.empty() || !reader->GetName())
        return kIdentNone;
    return SafeStricmp(expected.c_str(), reader->GetName()) != 0 ? kIdentOther : kIdentMine;
}

bool ReadUpToTagEnd(std::istream& in, std::string& out, int capacity)
{
    out.clear();
    // The signed comparison makes a capacity of 1 or less read nothing; 5 allows four characters.
    // On false, out keeps what was read and the stream is not moved back.
    while (static_cast<int>(out.size()) < capacity - 1) {
        const int c = in.get();
        if (!in)
            return false;
        out += static_cast<char>(c);
        if (c == '>')
            return true;
    }
    return false;
}
