#pragma once
// XMLRecognizer: what one vendor's XML document type means. The XML reader chooses the
// recogniser by the document's root element and drives the scan; the recogniser says which
// tokens start a record, makes each record's locator and turns a record's elements into a
// RawRecord. It reads the file only through the reader's tokenizer, and these helpers cover
// the common shapes of vendor XML: an element's text as one raw item, the texts of repeated
// children, skipping an element, hexadecimal bytes.
//
// The helpers read an element up to its own end tag (a nested element of the same name does
// not end it) and take nothing from an empty-element tag.

#include "readers/rawrecord.h"
#include "readers/recordinfo.h"
#include "readers/xml/xmltoken.h"

#include <memory>
#include <string>

class XMLTokenizer;

class XMLRecognizer {
public:
    XMLRecognizer() = default;
    XMLRecognizer(const XMLRecognizer&) = delete;
    XMLRecognizer& operator=(const XMLRecognizer&) = delete;
    virtual ~XMLRecognizer();

    // Whether this token starts a record.
    virtual bool IsRecordStart(const XMLToken& token) = 0;
    // Called right after IsRecordStart said yes, with its token. May read on (to the
    // record's end tag, learning its length and key fields) and gives the record's locator,
    // whose offset is start's position, or null to skip the candidate.
    virtual std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                                       XMLTokenizer& tokenizer) = 0;
    // The record at the locator as a new raw record, null when there is none; the tokenizer
    // stands at the locator's offset. The locator stays the caller's.
    virtual std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) = 0;

    // "0"-"9" give 0 to 9, "a"-"f" and "A"-"F" 10 to 15, any other character 0.
    static int HexDigitValue(char c);
    // The byte written as two hexadecimal digits at cursor; the cursor moves on by two.
    static unsigned char DecodeHexByte(const char*& cursor);
    // The element's text: its text tokens up to its end tag, nested elements' texts included,
    // nothing between them, nothing trimmed but the leading-blank mode's blank before the
    // first text (white space before an element's content separates no words of it). Empty
    // for an empty-element tag.
    static std::string ElementText(XMLTokenizer& tokenizer, const XMLToken& start);
    // Reads the element to its end tag.
    static void SkipElement(XMLTokenizer& tokenizer, const XMLToken& start);
    // Reads the element to its end tag without keeping text; the end tag's offset less the
    // start's, or 0 when the input ends first (or for an empty-element tag).
    static long ReadElementLength(XMLTokenizer& tokenizer, const XMLToken& start);
    // Appends text to target on a line of its own (LF before it when target is not empty);
    // an empty text appends nothing.
    static void AppendLine(std::string& target, const std::string& text);
    // Appends a text token to text, without the mode's blank when text is still empty.
    static void AppendTextToken(std::string& text, const XMLToken& token);

protected:
    // The record being built by Extract and the tokenizer it reads.
    void Begin(XMLTokenizer& tokenizer);
    std::unique_ptr<RawRecord> TakeRecord() { return std::move(record); }
    // Reads the record's own start tag at the locator's offset into start; false when the
    // locator has no length (its end tag was missing) or something else stands there.
    bool ReadRecordStart(const RecordInfo& info, XMLToken& start);

    // The element's text, trailing blanks, tabs and line ends removed, as item itemName when
    // something is left.
    void AddElementItem(const XMLToken& start, const char* itemName);
    // The element's text appended to target on a line of its own (see AppendLine).
    void AppendElementText(const XMLToken& start, std::string& target);
    // The texts of the element's children called childName, one line each, as item itemName
    // when there are any.
    void AddChildrenItem(const XMLToken& start, const char* childName, const char* itemName);
    void SkipElement(const XMLToken& start);

    XMLTokenizer* tokenizer = nullptr;
    std::unique_ptr<RawRecord> record;
};
