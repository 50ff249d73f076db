/*
 * Appends characters to the caller's string and puts a CR before each LF, one character at a time
 * in overflow and in whole runs in xsputn.
 */
#include "export/html/crlfstringbuf.h"

#include <cstring>

CrlfStringBuf::int_type CrlfStringBuf::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    if (c == '\n')
        out_ += '\r';
    out_ += c;
    return ch;
}

std::streamsize CrlfStringBuf::xsputn(const char* text, std::streamsize count)
{
    const char* at = text;
    const char* const end = text + count;
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        const char* stop = found ? static_cast<const char*>(found) : end;
        out_.append(at, static_cast<std::size_t>(stop - at));
        if (!found)
            break;
        out_ += "\r\n";
        at = stop + 1;
    }
    // Returns the characters taken, not those appended: "a\nb" gives 3 though 4 were stored. A
    // stream treats a smaller number than it passed as a failed write.
    return count;
}
