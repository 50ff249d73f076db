#pragma once
// HTMLTokenizer: the HTML table reader's own small scanner. It reads the input token by token
// (no parser, no tree) and knows only the tags of a search-result table (htmltoken.h); a tag
// is read up to its first ">". The text of a known tag is its attribute text (beginning with
// its blank) where the reader asks for it or the tag always keeps it; an unknown tag's text is
// the whole tag. A script's code is passed over, so that tags written by it are not read.

#include "readers/streamwindow.h"

#include <cstdint>
#include <string>

class HTMLTokenizer {
public:
    explicit HTMLTokenizer(StreamWindow& input) : input_(input) {}

    // The next token; text and isEnd describe it. With keepText a text token's white space
    // runs become one blank, trailing blanks and a leading "&nbsp;" are dropped.
    int ReadToken(std::string& text, bool& isEnd, bool keepText);
    // Where the last token's reading began, before the white space in front of it.
    std::int64_t TokenStart() const { return tokenStart_; }

    // The token of a tag's text (without "<", a leading "/" and ">"), and the length of its
    // name; kOther with length 0 for an unknown tag.
    static int LookUpTag(const std::string& tag, std::size_t& nameLength, bool& keepsAttributes);

private:
    bool ReadTagText(std::string& tag);
    void ReadText(std::string& text, bool keepText);
    void SkipScript();

    StreamWindow& input_;
    std::int64_t tokenStart_ = 0;
};
