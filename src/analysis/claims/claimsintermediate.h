#pragma once
// CLAIMSIntermediate: what the Dialog steps of an IFI CLAIMS record gather across its
// labelled sub-fields, the assignee (or the probable one) and the PCT facts, written when
// the record is finished: PA first, then the PCT lines of ClaimsPCTData.

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

// The PCT facts of one Dialog record, each stored as the sub-field gave it (the two numbers
// normalised).
class ClaimsPCTData : public AnalysisIMData {
public:
    // Each given (non-null) value replaces the stored one.
    void Set(const std::string* publicationNumber, const std::string* publicationDate,
             const std::string* applicationNumber, const std::string* applicationDate,
             const std::string* date371, const std::string* date102e);

    // Writes PCT: publication line, application line, the 371 and 102(e) date lines.
    bool Finish(TagDoc* record) override;

    std::string publicationNumber;
    std::string publicationDate;
    std::string applicationNumber;
    std::string applicationDate;
    std::string date371;
    std::string date102e;
};

class CLAIMSIntermediate : public AnalysisIntermediate {
public:
    std::string assignee;
    std::string probableAssignee;

    // Made on first use and owned by imData.
    ClaimsPCTData& PctData();

    bool Finish(TagDoc* record) override;

private:
    ClaimsPCTData* pctData_ = nullptr;
};

// The intermediate factory of "CLAI".
std::unique_ptr<AnalysisIntermediate> NewClaimsIntermediate();
