#pragma once
// StringTokenizer: splits a caller's text at every occurrence of a delimiter string, tokens
// trimmed of blanks; SplitWords cuts a text into blank-separated words with it. The text is
// not copied; each token is one substring copy.

#include <string>

class StringTokenizer {
public:
    // Mode 0: every occurrence separates, tokens trimmed of blanks at both ends. Mode 1: as
    // 0, but an occurrence whose character after its first one is a blank is passed over.
    // Mode 2: as 0, tokens left untrimmed. A null or empty delimiter never occurs, so the
    // whole text is one token. text must outlive the tokenizer and stay unchanged.
    StringTokenizer(const std::string& text, const char* delimiter, int mode = 0);
    StringTokenizer(std::string&&, const char*, int = 0) = delete;

    // The first token from start; an empty text gives none, a text that begins with the
    // delimiter an empty one.
    std::string& First(int start = 0);
    // The following token. With the one-blank delimiter a run of blanks is one separator.
    std::string& Next();

    bool HasToken() const { return hasToken_; }
    std::string& Token() { return token_; }

private:
    std::size_t FindOccurrence(std::size_t from) const;
    void TokenFrom(std::size_t start);
    void NoToken();

    const std::string& text_;
    std::string delimiter_;
    int mode_;
    std::string token_;
    std::size_t occurrence_ = std::string::npos; // the occurrence that ended the token
    bool hasToken_ = false;
};

// Empties words[0] to words[max-1], then stores the blank-separated tokens of text in order
// until max are stored or the tokens end; returns how many were stored. A text that begins
// with a blank gives an empty first word.
int SplitWords(const std::string& text, std::string* words, int max);
