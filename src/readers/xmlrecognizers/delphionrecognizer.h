#pragma once
// DelphionRecognizer: Delphion patent exports (root element "ippublication"). Each "patent"
// element is one record with a "bibliographicInformation" section (publication and
// application numbers, priorities, classifications, inventors, assignees, examiners), an
// "abstract" and "claims", which become paragraph items. The numbers are written in the line
// forms of the tag vocabulary (PI, USPN, PNUM, ANUM, ADATE, PRAI, PRD), and the record gets
// its link at the publisher.

#include "readers/xml/xmlrecognizer.h"

#include <string>

class RawTextParaList;

class DelphionRecognizer : public XMLRecognizer {
public:
    static constexpr const char* kRootName = "ippublication";
    static constexpr const char* kSystem = "Delphion";
    static constexpr const char* kDetailsUrl = "http://www.delphion.com/details?pn=";

    bool IsRecordStart(const XMLToken& token) override;
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                               XMLTokenizer& tokenizer) override;
    std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) override;

    // The publisher's page of a publication: country, the number's leading letters, zeros to
    // make letters and number at least eight characters, the rest of the number, and the kind
    // padded with "_" to two characters ("US", "RE37000", "E" give "USRE037000E_").
    static std::string DetailsUrl(const std::string& country, const std::string& number,
                                  const std::string& kind);

private:
    // One bibliographic section's lists, written at its end.
    struct Section {
        std::string publications;
        std::string usNumbers;
        std::string applicationNumbers;
        std::string applicationDates;
        std::string priorities;
        std::string earliestPriority; // "%04d-%02d-%02d"
        int filings = 0;              // filing entries, one line each in the lists above
        bool firstDocument = true;
    };

    void Dispatch(const XMLToken& token);
    void ReadBibliographic(const XMLToken& start);
    void DispatchBibliographic(const XMLToken& token, Section& section);
    void ReadDocumentId(const XMLToken& start, Section& section);
    void ReadFilingData(const XMLToken& start, Section& section);
    void ReadPriority(const XMLToken& start, Section& section);
    void ReadUsClassification(const XMLToken& start);
    void ReadAbstract(const XMLToken& start);
    void ReadClaims(const XMLToken& start);
    void ReadParagraphs(const XMLToken& start, RawTextParaList& all, RawTextParaList* firstClaim);
    void AddIfNotEmpty(const char* name, const std::string& text);
};
