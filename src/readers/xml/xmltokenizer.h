#pragma once
// XMLTokenizer: the program's own small XML tokenizer, through which the XML reader and every
// recogniser read an XML export. It builds no tree and validates nothing: it reads the input
// and hands out one XMLToken at a time, classifying markup by its first character, with the
// offset at which each token began, so that a recogniser can remember where a record starts
// and seek back to it. Namespaces are not its business.
//
// Markup ends where XML ends it: a tag at the first ">" outside its quoted attribute values,
// a comment at "-->", a processing instruction at "?>", a CDATA section at "]]>", a
// declaration at the first ">" outside quotes and its internal subset. Text and markup are
// handed out as the program's text: line ends as LF (CR LF and lone CR become LF, as XML
// says), UTF-8 (the XML default) as Windows-1252 (see SetEncoding), and in text the character
// references and the named entities decoded afterwards, so that both give the same bytes.
// Nothing is ever fetched: document type declarations and external entities are tokens like
// any other markup, and only the character references and the named entities of the
// program's own table are decoded in text.
//
// Malformed input never stops it: unbalanced tags, a stray "<" (markup to the next ">"),
// unknown entities and any bytes pass through as tokens; the input ending inside markup, or
// an unusable stream, only means that there are no more tokens.

#include "readers/exporttext.h"
#include "readers/xml/xmltoken.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ElementReader;

class XMLTokenizer {
public:
    // input is not owned and is read from its present position.
    explicit XMLTokenizer(std::istream* input);
    XMLTokenizer(const XMLTokenizer&) = delete;
    XMLTokenizer& operator=(const XMLTokenizer&) = delete;

    // The next token in a new token; null at the end of the input or when it ends inside
    // markup.
    std::unique_ptr<XMLToken> NewToken(bool keepText);
    // The next token into token; false at the end of the input or when it ends inside markup.
    // Without keepText the characters of text are passed over (the token keeps its kind and
    // position; its name is empty, or one blank as below). CDATA content is always kept.
    bool NextToken(XMLToken& token, bool keepText);

    // Clears the stream's end or error state and goes to position; whether the stream is
    // usable there. Forgets that white space was skipped, so that the token read next is the
    // same whatever was read before.
    bool Seek(long position);
    // The offset of the next character to read.
    long Tell() const { return static_cast<long>(bufferStart_ + static_cast<std::int64_t>(next_)); }
    // The input's length in bytes, measured once.
    std::int64_t Size();

    // In this mode a text token that followed skipped white space begins with one blank, so
    // that the words of mixed content (text interrupted by inline tags) stay apart.
    void SetKeepLeadingBlank(bool on) { keepLeadingBlank_ = on; }
    bool KeepLeadingBlank() const { return keepLeadingBlank_; }

    // Consumes the bytes of prefix one after the other as long as the input matches them
    // (a UTF-8 byte-order mark before the declaration); whether all of them matched.
    bool SkipPrefixBytes(std::string_view prefix);

    // How text and markup are turned into the program's text; Detect until the reader has
    // read the declaration.
    void SetEncoding(ExportEncoding encoding) { encoding_ = encoding; }
    ExportEncoding Encoding() const { return encoding_; }
    // Characters read so far that Windows-1252 lacks (each became '?').
    std::size_t ReplacedCharacters() const { return replaced_; }

private:
    friend class ElementReader;

    // The next byte without consuming it; -1 at the end of the input.
    int Peek();
    // Appends the bytes up to (not including) stop to out, when out is not null, and leaves
    // the cursor on stop; false when the input ends first.
    bool ReadUpTo(char stop, std::string* out);
    bool Fill();
    void SkipWhiteSpace();
    bool ReadMarkup(XMLToken& token);
    // The markup's text after its "<", up to the ">" that ends it (consumed); false when the
    // input ends first.
    bool ReadMarkupText(std::string& text);
    void ToProgramText(std::string& text);
    void ReadText(XMLToken& token, bool keepText);

    std::istream* input_;
    std::vector<char> buffer_;
    std::size_t next_ = 0;            // the next byte in buffer_
    std::size_t filled_ = 0;          // bytes of buffer_ that hold input
    std::int64_t bufferStart_ = 0;    // stream offset of buffer_[0]
    std::int64_t size_ = -1;          // not measured yet
    bool ended_ = false;
    bool keepLeadingBlank_ = false;
    ExportEncoding encoding_ = ExportEncoding::Detect;
    std::size_t replaced_ = 0;
    bool blankSkipped_ = false;
    ElementReader* innermost_ = nullptr; // the element being read, for nested readers
};
