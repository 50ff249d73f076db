#pragma once
// WordScanner: the white-space separated words of a caller's text, with optional punctuation
// characters returned as words of their own. White space is the classic C-locale class;
// bytes 0x80 and above are never white space. Usage: while (s.HasWord()) use s.TakeWord().

#include <optional>
#include <string>
#include <string_view>

class WordScanner {
public:
    // Nothing is scanned until HasWord or Word is asked. The scanner reads the characters
    // the text holds now, so text must outlive it and stay unchanged.
    explicit WordScanner(const std::string& text);
    WordScanner(std::string&&) = delete;

    // Replaces the punctuation set with a copy of chars (null: none). A punctuation
    // character is a word of one character and also ends the word before it.
    void SetPunctuation(const char* chars);
    // Stores a flags word for the caller; scanning does not consult it.
    WordScanner& SetFlags(int flags);
    int Flags() const { return flags_; }

    // Whether there is a current word (the first is scanned on the first call).
    bool HasWord();
    // A copy of the current word.
    std::string& Word();
    // Hands out the current word and advances to the next one.
    std::string& TakeWord();

private:
    void ScanFirstOnce();
    void Scan();
    bool IsPunctuation(char c) const;

    std::string_view text_; // the characters as they were when the scanner was made
    std::string word_;
    std::string returned_;
    std::size_t position_ = 0;
    bool scanned_ = false;
    bool hasWord_ = false;
    int flags_ = 0;
    std::optional<std::string> punctuation_;
};
