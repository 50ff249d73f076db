#pragma once
// RTFToken: one token of an RTF file as the RTF texter reads it.

#include <string>
#include <string_view>

struct RTFToken {
    static constexpr int kNone = 0;
    static constexpr int kGroupStart = 1;     // "{"
    static constexpr int kGroupEnd = 2;       // "}"
    static constexpr int kControlWord = 3;    // a control word or control symbol
    static constexpr int kParagraphBreak = 4; // \par, \line (and a backslash before a line end)
    static constexpr int kText = 5;           // characters
    static constexpr int kSpace = 6;          // white space, or \~

    int type = kNone;
    // A control word with its parameter ("fs20", "u8226"), the characters of a text token (empty
    // when text was not kept), one blank per character of a space token.
    std::string text;
    // A control word's letters ("fs"), or the character of a control symbol ("*").
    std::string name;
    bool hasNumber = false;
    long number = 0; // a control word's parameter

    bool IsWord(std::string_view word) const { return type == kControlWord && name == word; }
};
