#pragma once
// IDDBRecognizer: XML exports of the IDdb pharmaceutical database and of Thomson Pharma (root
// elements "IDdbVorlin", "ThomsonPharmaVorlin", "ThomsonCustomVorlinVL"). Two kinds of
// record, each one element: "Drug" (a drug monograph: names, synonyms, companies, actions,
// indications, targets, technologies, development status by country, history, summary,
// structure picture, link, and an optional "Custom" section) and "Patent" (citation,
// publications, priorities, applicants, inventors, abstract, classification). Items carry
// short tags (TI, SY, RN, CO, PI, PRAI ...) that the IDdb definitions map to columns;
// numbers, priorities and dates are put into the line forms of the tag vocabulary. A site can
// send the records' links to its own IDdb server ([Database] IDdbLinkBase in "site.ini").

#include "readers/xml/xmlrecognizer.h"

#include <string>

class RawTextParaList;

class IDDBRecognizer : public XMLRecognizer {
public:
    static constexpr const char* kRootNames[] = {"IDdbVorlin", "ThomsonPharmaVorlin",
                                                 "ThomsonCustomVorlinVL"};
    static constexpr const char* kSystem = "IDdb XML";

    explicit IDDBRecognizer(std::string rootName) : rootName_(std::move(rootName)) {}

    // A start tag "Drug" or "Patent", in any letter case.
    bool IsRecordStart(const XMLToken& token) override;
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                               XMLTokenizer& tokenizer) override;
    // A Drug or a Patent record by the locator's database; null for any other.
    std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) override;

    // Every run of blanks, tabs, CRs and LFs becomes one blank; nothing is trimmed.
    static std::string CollapseBlankRuns(const std::string& text);
    // The text cut to 8 characters, in "%04d-%02d-%02d" when it is a date.
    static std::string NumericDate(const std::string& text);
    // The link with its folders replaced by base (less one trailing "/"), when it has any.
    static std::string RebaseLink(const std::string& url, std::string base);

private:
    // --- Drug records (iddbdrug.cpp)
    void ExtractDrug(const XMLToken& start, long end);
    void DispatchDrug(const XMLToken& token);
    void ReadDrugName(const XMLToken& start);
    void ReadSynonyms(const XMLToken& start);
    void ReadCompanies(const XMLToken& start);
    void ReadHistory(const XMLToken& start);
    void ReadDevelopment(const XMLToken& start);
    void ReadLink(const XMLToken& start);
    void ReadStructure(const XMLToken& start);
    void ReadUpdateDate(const XMLToken& start);
    void ApplyLinkBase();

    // --- The Custom section of a Drug record (iddbcustom.cpp)
    void ReadCustom(const XMLToken& start);
    void ReadChemistry(const XMLToken& start);
    void ReadFdaApproval(const XMLToken& start);
    void ReadLicensing(const XMLToken& start);
    void ReadPatentPosition(const XMLToken& start);

    // --- Patent records (iddbpatent.cpp)
    void ExtractPatent(const XMLToken& start, long end);
    void DispatchPatent(const XMLToken& token);
    void ReadCitation(const XMLToken& start);
    void ReadCitationPublication(const XMLToken& start);
    void ReadSplitList(const XMLToken& start, const char* itemName);
    void ReadInventorsAbstract(const XMLToken& start);
    void ReadPublications(const XMLToken& start);
    void ReadAbstractSections(const XMLToken& start);
    void ReadSection(const XMLToken& start, const char* itemName, const char* heading,
                     RawTextParaList& abstract);
    void ReadPriorities(const XMLToken& start);

    // --- Shared
    // The "para" (text) and "subtitle" (heading) paragraphs of an element, blanks collapsed.
    void ReadParagraphs(const XMLToken& start, RawTextParaList& list);
    // The element's text collected with the leading-blank mode off, cut to 8 characters.
    std::string ShortDate(const XMLToken& start);
    // The element's text without white space at either end.
    std::string StrippedText(const XMLToken& start);
    void AddIfNotEmpty(const char* name, const std::string& text);
    void SetAccessionFrom(const XMLToken& token, const char* attribute);

    std::string rootName_;
    std::string drugName_;
    RawRecordItem* titleItem_ = nullptr; // the Drug record's TI item, once it has one
    std::string publicationNumber_;
    // The Patent record's application, gathered from three elements.
    std::string applicationCountry_;
    std::string applicationNumber_;
    std::string applicationDate_;
};
