#include "records/definitions/analysisintermediate.h"

#include <cstddef>

AnalysisIMData::~AnalysisIMData() = default;

AnalysisIntermediate::~AnalysisIntermediate() = default;

bool AnalysisIntermediate::FinishData(TagDoc* record)
{
    // By index: a data object's Finish may add another, which is then finished as well.
    for (std::size_t i = 0; i < imData.size(); ++i)
        if (imData[i])
            imData[i]->Finish(record);
    return true;
}
