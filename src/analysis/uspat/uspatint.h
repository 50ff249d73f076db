#pragma once
// USPatInt: what one US full-text record (database code "USFU") gathers over its fields and
// writes when it is finished: the US classification ("NCL") and the original classes a
// revision replaced ("OCL"), the claims ("CM") and the exemplary claim ("ECLM"). Dialog delivers the classification and the claims as several
// labelled fields each, and says which claim is the exemplary one in yet another field, so
// none of these items can be written while a single field is read. The intermediate steps
// "USDI:NC", "USDI:CL" and "USDI:CM" (uspatintsteps.h) fill it.

#include "records/definitions/analysisintermediate.h"
#include "records/document/tagitemtext.h"

#include <memory>
#include <string>

class USPatInt : public AnalysisIntermediate {
public:
    int exemplaryClaim = 1;              // the number of the exemplary claim ("USDI:NC")
    std::unique_ptr<TagItemText> claims; // one plain paragraph per claim line; null until one
    std::string exemplaryText;           // a claim labelled "Main", TABs as blanks
    std::string classMain;               // label "MA"
    std::string classXRef;               // label "XR"
    std::string classMainRevised;        // label "MA revised"
    std::string classXRefRevised;        // label "XR revised"

    // Writes "NCL" (the revised classes in place of the original ones) and "OCL" (the
    // original classes that a revised one replaced), then, when claims were gathered, "ECLM"
    // and the claims as the paragraph item "CM", which takes them over. Returns true.
    bool Finish(TagDoc* record) override;

private:
    std::string ClassificationText() const;
    std::string OriginalClassificationText() const;
    std::string ExemplaryClaimText() const;
};

// The intermediate factory of "USFU": a new USPatInt.
std::unique_ptr<AnalysisIntermediate> NewUSPatInt();
