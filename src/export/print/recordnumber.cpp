#include "export/print/recordnumber.h"

#include <algorithm>

namespace {

// ASCII letters only, whatever the process locale.
bool IsWord(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

} // namespace

int ParseRecordNumber(std::string_view text, int last)
{
    if (IsWord(text, "first"))
        return 1;
    if (IsWord(text, "last"))
        return last;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        // Capped as it grows, so that a long run of digits cannot overflow.
        value = std::min<long long>(value * 10 + (c - '0'), last);
    }
    return static_cast<int>(value);
}
