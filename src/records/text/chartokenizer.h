#pragma once
// CharTokenizer: splits a caller's text at any character of a delimiter set (CR and LF
// always among them). The text is not copied; each token is one substring copy.

#include <array>
#include <string>

class CharTokenizer {
public:
    // Mode 1: a run of delimiter characters is one separator. Mode 0: each delimiter is a
    // separator of its own (empty fields give empty tokens), except that a CR followed by
    // another delimiter counts as one. text must outlive the tokenizer and stay unchanged.
    CharTokenizer(const std::string& text, int mode);
    CharTokenizer(std::string&&, int) = delete;

    // Adds chars to the delimiter set; null or empty changes nothing. Call before First.
    void AddDelimiters(const char* chars);

    // The first token from start (held to the text's length). A delimiter at start gives an
    // empty first token in both modes.
    std::string& First(int start = 0);
    // The following token; a trailing delimiter gives no last empty token.
    std::string& Next();

    bool HasToken() const { return hasToken_; }
    std::string& Token() { return token_; }
    // Index of the character that ended the token, -1 when it ran to the end of the text.
    int DelimiterPos() const { return delimiterPos_; }
    // The character that ended the token, 0 when it ran to the end of the text.
    char DelimiterChar() const { return delimiterChar_; }

private:
    bool IsDelimiter(char c) const { return isDelimiter_[static_cast<unsigned char>(c)]; }
    void TokenFrom(std::size_t start);
    void NoToken();

    const std::string& text_;
    std::string token_;
    int delimiterPos_ = -1;
    bool hasToken_ = false;
    int mode_;
    char delimiterChar_ = 0;
    std::array<bool, 256> isDelimiter_{}; // the delimiter set, CR and LF always in it
};
