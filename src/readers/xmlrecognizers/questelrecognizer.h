#pragma once
// QuestelRecognizer: Questel-Orbit XML exports (root element "QOitem"). Each "QOdocument" is
// one record; its fields are "QOfield" elements whose "QOfn" child names the field and whose
// "QOpar" children hold its paragraphs, and its pictures "QOlinkimage" elements naming an
// image file in their "nomfich" attribute. Every field becomes one raw item named by the
// field name, every picture a "%IMAGE" item holding the file name.

#include "readers/xml/xmlrecognizer.h"

class QuestelRecognizer : public XMLRecognizer {
public:
    static constexpr const char* kRootName = "QOitem";
    static constexpr const char* kSystem = "QuestelXML";
    static constexpr const char* kImageItem = "%IMAGE";

    bool IsRecordStart(const XMLToken& token) override;
    // The locator names the database ("QObase") and copyright ("QOcopyright") of the record.
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                               XMLTokenizer& tokenizer) override;
    std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) override;

private:
    void ReadField(const XMLToken& start);
    std::string ReadParagraph(const XMLToken& start);
    // Adds the picture a "QOlinkimage" names; whether it named one.
    bool AddImage(const XMLToken& token);
    // A document that announced pictures but held none has them after its end tag.
    void ReadTrailingImages();
};
