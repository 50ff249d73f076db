/*
 * Settles null arguments first, then compares the bytes, through the C library when case counts
 * and through a folding loop when it does not.
 */
#include "records/text/safecompare.h"

#include "platform/text.h"

#include <cstring>

namespace {

// The null rule shared by all four comparisons; true when it decided the result.
bool CompareNulls(const char* a, const char* b, int& result)
{
    if (a && b)
        return false;
    // Null against "x" gives 0 - 1 = -1, even when the caller's n is 0.
    result = (a ? 1 : 0) - (b ? 1 : 0);
    return true;
}

int CompareFolded(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(ToAsciiLower(a[i]));
        int cb = static_cast<unsigned char>(ToAsciiLower(b[i]));
        // Equal zero bytes end both texts, so the loop must stop here or read past them.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

} // namespace

int SafeStrcmp(const char* a, const char* b)
{
    int result;
    if (CompareNulls(a, b, result))
        return result;
    return std::strcmp(a, b);
}

int SafeStricmp(const char* a, const char* b)
{
    int result;
    if (CompareNulls(a, b, result))
        return result;
    // The largest size_t stands for no limit; a difference or the terminator ends the loop.
    return CompareFolded(a, b, static_cast<std::size_t>(-1));
}

int SafeStrncmp(const char* a, const char* b, std::size_t n)
{
    int result;
    if (CompareNulls(a, b, result))
        return result;
    return std::strncmp(a, b, n);
}

int SafeStrnicmp(const char* a, const char* b, std::size_t n)
{
    int result;
    if (CompareNulls(a, b, result))
        return result;
    return CompareFolded(a, b, n);
}
