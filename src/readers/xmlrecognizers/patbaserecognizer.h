#pragma once
// PatBaseRecognizer: PatBase family exports (root element "PatBase"). Each "Family" element
// is one record: a patent family with its members, priorities, applicants, inventors,
// classifications, citations, designated states, abstract, front-page image and link. The
// members, priorities and numbers are written in the tab-separated line forms of the tag
// vocabulary (PI, USPN, PNUM, PDATE, AP, PR, PRD), dates as "%04d-%02d-%02d".

#include "readers/xml/xmlrecognizer.h"

#include <string>

class PatBaseRecognizer : public XMLRecognizer {
public:
    static constexpr const char* kRootName = "PatBase";
    static constexpr const char* kDatabase = "PatBase";
    static constexpr const char* kSystem = "PatBase";
    // The publisher's family page; the family number follows.
    static constexpr const char* kFamilyUrl = "https://www.patbase.com/login.asp?viewfamd=";

    bool IsRecordStart(const XMLToken& token) override;
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                               XMLTokenizer& tokenizer) override;
    std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) override;

    // A member's publication number as the lines show it: the kind code cut off into kind
    // (the text after the last blank), a blank after the country code ("EP 1234567").
    static void SplitPublicationNumber(std::string& number, std::string& kind);
    // The image file name of a src: what stands between "&file=" and the next "&"; the whole
    // src when it has no "&file=".
    static std::string ImageFileName(const std::string& src);
    // The text without its trailing run of blanks and ";", unless nothing else is left.
    static std::string TrimTitle(const std::string& text);

private:
    void Dispatch(const XMLToken& token);
    void ReadTitle(const XMLToken& start, const char* itemName);
    void ReadPriorities(const XMLToken& start);
    void ReadFamilyMembers(const XMLToken& start);
    void ReadDesignatedStates(const XMLToken& start);
    void ReadImage(const XMLToken& start);
    void ReadLink(const XMLToken& start);
    void AddIfNotEmpty(const char* name, const std::string& text);
};
