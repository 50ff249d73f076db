#pragma once
// IDDBIntermediate: the title of one IDdb record, gathered from its drug cell (the drug's
// name) or its patent cell (the patent number), written as TI when the record is finished.

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class IDDBNames : public AnalysisIMData {
public:
    std::string title;   // the drug's name
    std::string subject; // the patent number of a patent row
    // TI: the title, else "Subject of patent " and the subject.
    bool Finish(TagDoc* record) override;
};

class IDDBIntermediate : public AnalysisIntermediate {
public:
    // Made on first use and owned by imData.
    IDDBNames& Names();
    bool Finish(TagDoc* record) override { return FinishData(record); }

private:
    IDDBNames* names_ = nullptr;
};

std::unique_ptr<AnalysisIntermediate> NewIddbIntermediate();
