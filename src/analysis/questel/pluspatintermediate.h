#pragma once
// PlusPatIntermediate: what one PLUSPAT or FAMPAT record gathers over its fields: whether
// its abstract was taken, its first publication number (the publication of designated-state
// lines that name none), its earliest priority date and its designated states. The data
// objects are made by the first field that needs them and write "PRD" and "DS" in that order.

#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class DesignatedStatesIM;
class PriorityDateIMData;

class PlusPatIntermediate : public AnalysisIntermediate {
public:
    bool abstractTaken = false;   // "PLUS:AB" kept the record's first abstract
    std::string firstPublication; // set by "PLUS:PI"

    // The data objects, made on first use (tags "PRD" and "DS") and owned by imData.
    PriorityDateIMData& PriorityDates();
    DesignatedStatesIM& DesignatedStates();

    // Finishes the data objects in the order they were made. Returns true.
    bool Finish(TagDoc* record) override;

private:
    PriorityDateIMData* priorityDates_ = nullptr;
    DesignatedStatesIM* designatedStates_ = nullptr;
};

// The intermediate factory of "PLUS" and "FAMPAT".
std::unique_ptr<AnalysisIntermediate> NewPlusPatIntermediate();
