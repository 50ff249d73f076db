#pragma once
// The program's standard comparisons of tags, codes and names. Each accepts null texts: a
// null text sorts before any text (the empty text included), and two null texts are equal.
// Results are negative, zero or positive as with strcmp; bytes compare as unsigned, and
// "ignoring case" folds the ASCII letters only, whatever the process locale.

#include <cstddef>

int SafeStrcmp(const char* a, const char* b);
int SafeStricmp(const char* a, const char* b);
// At most n characters: 0 when the first n characters match (a prefix test).
int SafeStrncmp(const char* a, const char* b, std::size_t n);
int SafeStrnicmp(const char* a, const char* b, std::size_t n);
