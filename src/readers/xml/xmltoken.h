#pragma once
// XMLToken: one token of an XML input as the XMLTokenizer hands it out: a piece of markup or
// a run of text, with the stream offset at which it began. A plain value that the caller
// owns and usually reuses for every token of a loop.

#include <string>
#include <string_view>

struct XMLToken {
    static constexpr int kNone = 0;        // nothing read into it yet
    static constexpr int kDeclaration = 1; // comment or declaration ("!--", "!DOCTYPE")
    static constexpr int kProcessing = 2;  // processing instruction ("xml")
    static constexpr int kStartTag = 3;
    static constexpr int kEndTag = 4;
    static constexpr int kEmptyTag = 5;    // empty-element tag
    static constexpr int kText = 6;        // character data, and the content of CDATA

    // The value of the attribute called name, its character references and named entities
    // decoded as in text (no trimming);
    // value is set only when the result is true. Attributes are read one by one, name, "="
    // and a quoted value, separated by any white space, so a name is never found inside
    // another attribute's name or value. An empty value counts as absent, and so does an
    // unquoted one; a value whose quote is never closed runs to the end of the markup.
    bool GetAttribute(const char* name, std::string& value) const;

    bool IsStart() const { return kind == kStartTag || kind == kEmptyTag; }
    // A start or empty-element tag of that exact name.
    bool IsStartOf(std::string_view element) const { return IsStart() && name == element; }
    bool IsEndOf(std::string_view element) const { return kind == kEndTag && name == element; }

    int kind = kNone;
    // Markup: the markup's text (without the angle brackets, an end tag's "/", a processing
    // instruction's "?" and an empty-element tag's final "/") up to its first white space.
    // Text: the text itself.
    std::string name;
    // Markup: the rest of the markup text from its first white space on, that white space
    // included (" id='7' lang='en'"); empty without white space, and for text.
    std::string attributes;
    // Stream offset of the token's first character: the "<" of markup, the first character
    // after any skipped white space for text.
    long position = 0;
    // The text begins with the blank that the leading-blank mode gave it for skipped white
    // space; collectors drop it where no word comes before it (an element's first text).
    bool leadingBlank = false;
};
