/*
 * Turns what the fields of one record left in a USPatInt into finished items. Finish drives the
 * work: the text builders read the gathered members and return an empty string when they have
 * nothing, and AddStringItem skips empty values, so missing data leaves no item behind.
 */
#include "analysis/uspat/uspatint.h"

#include "analysis/uspat/uspatlines.h"
#include "records/document/tagdoc.h"

std::string USPatInt::ClassificationText() const
{
    // Main class and cross reference are chosen separately, so a revised main class can stand
    // beside an unrevised cross reference.
    const std::string& main = classMainRevised.empty() ? classMain : classMainRevised;
    const std::string& xref = classXRefRevised.empty() ? classXRef : classXRefRevised;
    std::string text;
    if (!main.empty())
        text = "Main: " + main;
    if (!xref.empty()) {
        if (!text.empty())
            text += '\n';
        text += "XRef: " + xref;
    }
    return text;
}

std::string USPatInt::OriginalClassificationText() const
{
    // Only a class that a revised one replaced is lost from "NCL"; an unrevised class is
    // both the original and the current one.
    const bool mainReplaced = !classMainRevised.empty() && !classMain.empty() &&
                              classMainRevised != classMain;
    const bool xrefReplaced = !classXRefRevised.empty() && !classXRef.empty() &&
                              classXRefRevised != classXRef;
    std::string text;
    if (mainReplaced)
        text = "Main: " + classMain;
    if (xrefReplaced) {
        if (!text.empty())
            text += '\n';
        text += "XRef: " + classXRef;
    }
    return text;
}

std::string USPatInt::ExemplaryClaimText() const
{
    if (!exemplaryText.empty())
        return exemplaryText;
    if (!claims)
        return {};
    // The first match wins. A paragraph without a leading number equals no claim number, so with
    // exemplaryClaim 1 the lines "What is claimed" and "1. A pump" give the second.
    for (const TagItemPara& para : claims->Paragraphs())
        if (uspat::LeadingInteger(para.text) == exemplaryClaim)
            return para.text;
    return {};
}

bool USPatInt::Finish(TagDoc* record)
{
    if (!record)
        return true;
    uspat::AddStringItem(record, "NCL", ClassificationText());
    uspat::AddStringItem(record, "OCL", OriginalClassificationText());
    if (claims) {
        // Must come before the move in the next statement: ExemplaryClaimText searches claims,
        // which is null afterwards.
        uspat::AddStringItem(record, "ECLM", ExemplaryClaimText());
        record->AddItem(std::make_unique<TagItem>("CM", std::move(claims)));
    }
    // Run in every case: data objects that a record without claims gathered are not lost.
    return FinishData(record);
}

std::unique_ptr<AnalysisIntermediate> NewUSPatInt()
{
    return std::make_unique<USPatInt>();
}
