#include "analysis/generic/collapsewhitespace.h"

#include <cstring>

// Works in place, one pass: every field of every record goes through here, so the common
// case of a text without double blanks must cost no more than a scan.
void CollapseWhitespace(std::string& text)
{
    char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* read = begin;
    while (read != end && *read == ' ')
        ++read;
    char* write = begin;
    while (read != end) {
        const char* blank = static_cast<const char*>(std::memchr(read, ' ', end - read));
        const char* wordEnd = blank ? blank : end;
        if (write != read)
            std::memmove(write, read, wordEnd - read);
        write += wordEnd - read;
        if (!blank)
            break;
        read = blank;
        while (read != end && *read == ' ')
            ++read;
        if (read != end)
            *write++ = ' ';
    }
    text.resize(write - begin);
}
