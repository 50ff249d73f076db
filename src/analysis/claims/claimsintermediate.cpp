/*
 * Collects values that arrive in separate sub-fields of one record and writes them once the record
 * is complete. The PCT facts are reached through PctData, so every caller fills the same
 * ClaimsPCTData object, whichever sub-field comes first. At the end CLAIMSIntermediate::Finish
 * writes PA and returns the result of FinishData, while ClaimsPCTData::Finish joins its facts into
 * one PCT item.
 */
#include "analysis/claims/claimsintermediate.h"

#include "analysis/generic/steptext.h"
#include "analysis/normalizers/applicationnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"

namespace {

void Store(std::string& field, const std::string* value)
{
    if (value)
        field = *value;
}

// "number date", or whichever of the two is there.
std::string PctLine(const std::string& number, const std::string& date)
{
    // When either part is empty the plain sum is the other part alone, without a stray blank; two
    // empty parts give an empty line, which Finish leaves out.
    if (number.empty() || date.empty())
        return number + date;
    return number + ' ' + date;
}

} // namespace

void ClaimsPCTData::Set(const std::string* pubNumber, const std::string* pubDate,
                        const std::string* appNumber, const std::string* appDate,
                        const std::string* d371, const std::string* d102e)
{
    if (pubNumber) {
        publicationNumber = *pubNumber;
        NormalizePatentNumber(publicationNumber);
    }
    Store(publicationDate, pubDate);
    if (appNumber) {
        applicationNumber = *appNumber;
        NormalizeApplicationNumber(applicationNumber);
    }
    Store(applicationDate, appDate);
    Store(date371, d371);
    Store(date102e, d102e);
}

bool ClaimsPCTData::Finish(TagDoc* record)
{
    std::string lines;
    for (const std::string& line : {PctLine(publicationNumber, publicationDate),
                                    PctLine(applicationNumber, applicationDate)})
        if (!line.empty())
            steptext::AppendLine(lines, line);
    if (!date371.empty())
        steptext::AppendLine(lines, "    " + date371 + " PCT 371 date");
    if (!date102e.empty())
        steptext::AppendLine(lines, "    " + date102e + " PCT 102(e) date");
    steptext::AddItemIfNotEmpty(record, "PCT", lines);
    return true;
}

ClaimsPCTData& CLAIMSIntermediate::PctData()
{
    if (!pctData_) {
        auto data = std::make_unique<ClaimsPCTData>();
        // The raw pointer is taken before the move, because data is null afterwards.
        pctData_ = data.get();
        imData.push_back(std::move(data));
    }
    return *pctData_;
}

bool CLAIMSIntermediate::Finish(TagDoc* record)
{
    // The probable assignee counts only when there is no definite one, and carries a mark: "X" is
    // written as "X (Probable)".
    if (!assignee.empty())
        steptext::AddItemIfNotEmpty(record, "PA", assignee);
    else if (!probableAssignee.empty())
        steptext::AddItemIfNotEmpty(record, "PA", probableAssignee + " (Probable)");
    return FinishData(record);
}

std::unique_ptr<AnalysisIntermediate> NewClaimsIntermediate()
{
    return std::make_unique<CLAIMSIntermediate>();
}
