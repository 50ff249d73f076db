#pragma once
// PriorityDateIMData: the earliest of the priority dates a record's fields offer, written
// under one tag when the record is finished.

#include "analysis/generic/steptext.h"
#include "records/definitions/analysisintermediate.h"

#include <string>

class PriorityDateIMData : public AnalysisIMData {
public:
    explicit PriorityDateIMData(std::string tag);

    // Takes the date of text when DateTime::ParseDateText reads it and it is the first or an
    // earlier one.
    void AddDate(const char* text);
    bool HasDate() const { return earliest_.Found(); }

    // Writes the tag with the earliest date as "%04d-%02d-%02d" when there is one.
    bool Finish(TagDoc* record) override;

private:
    std::string tag_;
    steptext::EarliestDate earliest_;
};
