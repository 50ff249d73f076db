/*
 * Walks a text from one delimiter occurrence to the next. First or Next picks a start, TokenFrom
 * finds the occurrence that ends the token and copies what lies between, and Next resumes from
 * that occurrence. First must come before Next, which otherwise gives no token. Both return the
 * same string, so each call overwrites the token before.
 */
#include "records/text/stringtokenizer.h"

#include <algorithm>

namespace {
constexpr int kPassOverBlankFollowed = 1;
constexpr int kUntrimmed = 2;

void TrimBlanks(std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}
} // namespace

StringTokenizer::StringTokenizer(const std::string& text, const char* delimiter, int mode)
    : text_(text), delimiter_(delimiter ? delimiter : ""), mode_(mode)
{
}

void StringTokenizer::NoToken()
{
    token_.clear();
    hasToken_ = false;
    occurrence_ = std::string::npos;
}

std::size_t StringTokenizer::FindOccurrence(std::size_t from) const
{
    if (delimiter_.empty())
        return std::string::npos;
    for (std::size_t at = text_.find(delimiter_, from); at != std::string::npos;
         at = text_.find(delimiter_, at + 1)) {
        // In mode 1 with the delimiter "," the text "A, B,C" gives "A, B" and "C", because the
        // first comma has a blank after it.
        if (mode_ != kPassOverBlankFollowed || at + 1 >= text_.size() || text_[at + 1] != ' ')
            return at;
    }
    return std::string::npos;
}

void StringTokenizer::TokenFrom(std::size_t start)
{
    occurrence_ = FindOccurrence(start);
    const std::size_t end = occurrence_ == std::string::npos ? text_.size() : occurrence_;
    token_.assign(text_, start, end - start);
    if (mode_ != kUntrimmed)
        TrimBlanks(token_);
    hasToken_ = true;
}

std::string& StringTokenizer::First(int start)
{
    if (text_.empty()) {
        NoToken();
        return token_;
    }
    // A start at or past the end still gives a token, an empty one.
    TokenFrom(std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), text_.size()));
    return token_;
}

std::string& StringTokenizer::Next()
{
    if (!hasToken_ || occurrence_ == std::string::npos) {
        NoToken();
        return token_;
    }
    std::size_t start = occurrence_ + delimiter_.size();
    if (delimiter_ == " ")
        while (start < text_.size() && text_[start] == ' ')
            ++start;
    // A text that ends with the delimiter gives no empty last token: "a,b," yields a and b, while
    // "a,,b" has an empty token in its middle.
    if (start >= text_.size()) {
        NoToken();
        return token_;
    }
    TokenFrom(start);
    return token_;
}

int SplitWords(const std::string& text, std::string* words, int max)
{
    if (!words || max <= 0)
        return 0;
    // Clearing comes before reading, so text must not be one of the words.
    for (int i = 0; i < max; ++i)
        words[i].clear();
    StringTokenizer tokens(text, " ", 0);
    int stored = 0;
    for (tokens.First(0); tokens.HasToken() && stored < max; tokens.Next())
        words[stored++] = tokens.Token();
    return stored;
}
