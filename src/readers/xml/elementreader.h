#pragma once
// ElementReader: the tokens inside one element, read up to that element's own end tag. An
// element of the same name nested inside it ends where its own end tag is, not the outer
// element; an empty-element tag has nothing inside, so reading it consumes nothing after it.
//
// Readers nest as the elements do: a handler that takes a child element over makes its own
// reader from the child's start tag, and the enclosing reader then leaves that child's end
// tag to it. While a reader lives it is the innermost one of its tokenizer.

#include "readers/xml/xmltoken.h"

#include <string>

class XMLTokenizer;

class ElementReader {
public:
    // start is the element's start or empty-element tag, just read from tokenizer.
    ElementReader(XMLTokenizer& tokenizer, const XMLToken& start, bool keepText = true);
    ~ElementReader();
    ElementReader(const ElementReader&) = delete;
    ElementReader& operator=(const ElementReader&) = delete;

    // The next token inside the element; false once its end tag (which is consumed) or the
    // end of the input is reached.
    bool Next(XMLToken& token);
    // Reads the rest of the element.
    void SkipRest();
    bool Done() const { return done_; }
    // The stream offset of the element's end tag once it was read; -1 before, and when the
    // input ended first or the element was an empty-element tag.
    long EndPosition() const { return endPosition_; }

private:
    // The child that starts at position is read by a reader of its own.
    void HandOver(long position);

    XMLTokenizer& tokenizer_;
    ElementReader* outer_;
    std::string name_;
    bool keepText_;
    bool done_;
    int depth_ = 0;            // open elements of the same name inside this one
    long lastNestedStart_ = -1; // position of the last same-named start tag returned
    long endPosition_ = -1;
};
