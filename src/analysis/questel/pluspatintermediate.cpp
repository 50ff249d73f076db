/*
 * Creates a record's collectors on demand and finishes them together at the end. Each accessor
 * hands ownership to imData and keeps a plain pointer for later calls, so an entry must not be
 * removed from that list while the intermediate is in use.
 */
#include "analysis/questel/pluspatintermediate.h"

#include "analysis/questel/designatedstatesim.h"
#include "analysis/questel/prioritydateimdata.h"

PriorityDateIMData& PlusPatIntermediate::PriorityDates()
{
    if (!priorityDates_) {
        auto data = std::make_unique<PriorityDateIMData>("PRD");
        // Has to be read before the move below, which leaves data null.
        priorityDates_ = data.get();
        imData.push_back(std::move(data));
    }
    return *priorityDates_;
}

DesignatedStatesIM& PlusPatIntermediate::DesignatedStates()
{
    if (!designatedStates_) {
        auto data = std::make_unique<DesignatedStatesIM>("DS");
        designatedStates_ = data.get();
        imData.push_back(std::move(data));
    }
    return *designatedStates_;
}

bool PlusPatIntermediate::Finish(TagDoc* record)
{
    return FinishData(record);
}

std::unique_ptr<AnalysisIntermediate> NewPlusPatIntermediate()
{
    return std::make_unique<PlusPatIntermediate>();
}
