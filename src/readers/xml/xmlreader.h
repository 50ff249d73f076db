#pragma once
// The XML reader and its recognisers: every XML export goes through one reader, XMLReader,
// which recognises a file that begins with an XML declaration and leaves what the vendor's
// document type means to an XMLRecognizer chosen by the document's root element from the
// RecognizerRegistry. The reader drives the scan (record starts, locators, progress) and
// positions the input for extraction; the recogniser decides what a record is and turns its
// elements into a RawRecord. Both read the file through the program's own XMLTokenizer, and
// ElementReader reads one element to its own end tag.

#include "readers/reader.h"

#include <iosfwd>
#include <memory>
#include <string>

class XMLRecognizer;
class XMLTokenizer;
struct XMLToken;

class XMLReader : public Reader {
public:
    static constexpr const char* kName = "XML";

    // in is the open input (not owned; the import keeps it open), path its file's path.
    XMLReader(std::istream* in, const char* path);
    ~XMLReader() override;

    const char* GetName() const override { return kName; }
    // Accepts a file whose first token, after a UTF-8 byte-order mark and white space, is
    // the XML declaration ("<?xml", the target in any letter case).
    bool Recognize() override;
    // One locator per record of the document's recogniser; 0 when the root element has no
    // recogniser (the user is told) or there is none, -1 when the user stopped.
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    // The recognisers leave their items as they want them analysed.
    void CleanText(std::string&, bool) override {}
    std::size_t ReplacedCharacters() const override;

    // The recogniser the scan chose; null before the scan or when none was found.
    XMLRecognizer* Recognizer() const { return recognizer_.get(); }

private:
    // The name of the document's first start tag, with the tokenizer left after it; false
    // when there is none.
    bool ReadRootElement(XMLToken& root);
    bool ChooseRecognizer(const XMLToken& root);

    std::istream* input_;
    std::string path_;
    std::unique_ptr<XMLTokenizer> tokenizer_;
    std::unique_ptr<XMLRecognizer> recognizer_;
};
