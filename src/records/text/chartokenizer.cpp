/*
 * Cuts a text into tokens at a set of delimiter characters that starts with CR and LF. First()
 * begins at a given position, and Next() continues from the delimiter that ended the previous
 * token. Both return the same token buffer, so a later call overwrites the earlier result.
 */
#include "records/text/chartokenizer.h"

#include <algorithm>
#include <climits>

CharTokenizer::CharTokenizer(const std::string& text, int mode) : text_(text), mode_(mode)
{
    isDelimiter_['\r'] = true;
    isDelimiter_['\n'] = true;
}

void CharTokenizer::AddDelimiters(const char* chars)
{
    if (!chars)
        return;
    for (const char* c = chars; *c; ++c)
        isDelimiter_[static_cast<unsigned char>(*c)] = true;
}

void CharTokenizer::NoToken()
{
    token_.clear();
    hasToken_ = false;
    delimiterPos_ = -1;
    delimiterChar_ = 0;
}

void CharTokenizer::TokenFrom(std::size_t start)
{
    std::size_t end = start;
    while (end < text_.size() && !IsDelimiter(text_[end]))
        ++end;
    token_.assign(text_, start, end - start);
    hasToken_ = true;
    if (end < text_.size()) {
        // Texts are far below INT_MAX; the position is kept as the int callers expect.
        delimiterPos_ = static_cast<int>(std::min<std::size_t>(end, INT_MAX));
        delimiterChar_ = text_[end];
    } else {
        delimiterPos_ = -1;
        delimiterChar_ = 0;
    }
}

std::string& CharTokenizer::First(int start)
{
    // A start past the end gives an empty token that still counts as one.
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), text_.size());
    TokenFrom(from);
    return token_;
}

std::string& CharTokenizer::Next()
{
    if (!hasToken_ || delimiterPos_ < 0) {
        NoToken();
        return token_;
    }
    std::size_t start = static_cast<std::size_t>(delimiterPos_);
    // Mode 0 steps over one delimiter, taking CR LF as a single one, so with ',' added "a,,b"
    // gives "a", "", "b". Other modes skip the whole run and give "a", "b".
    if (mode_ == 0) {
        while (start < text_.size() && text_[start] == '\r')
            ++start;
        if (start < text_.size() && IsDelimiter(text_[start]))
            ++start;
    } else {
        while (start < text_.size() && IsDelimiter(text_[start]))
            ++start;
    }
    // A delimiter at the very end yields no further empty token.
    if (start >= text_.size()) {
        NoToken();
        return token_;
    }
    TokenFrom(start);
    return token_;
}
