#include "analysis/dwpi/dwpiintermediate.h"

#include "analysis/dwpi/dwpitexthelpers.h"

namespace {

// Makes the collection on first use and hands it to the intermediate's data list.
template <typename Data>
Data* Obtain(Data*& held, AnalysisIntermediate& owner)
{
    if (!held) {
        auto made = std::make_unique<Data>();
        held = made.get();
        owner.imData.push_back(std::move(made));
    }
    return held;
}

} // namespace

DwpiFamilyData* DwpiIntermediate::GetFamilyData()
{
    return Obtain(family_, *this);
}

DwpiAppData* DwpiIntermediate::GetAppData()
{
    return Obtain(applications_, *this);
}

DwpiDSData* DwpiIntermediate::GetDSData()
{
    return Obtain(states_, *this);
}

void DwpiIntermediate::SetAltTitle(const std::string& title)
{
    if (altTitle_.empty())
        altTitle_ = title;
}

bool DwpiIntermediate::Finish(TagDoc* record)
{
    // A family table that gave no member names no publication either, so the abstract's
    // number stands in for it as it does when there is no table at all.
    const bool noMembers = !family_ || family_->Members().empty();
    if (noMembers && !basicNumber.empty()) {
        dwpi::AddItemIfNotEmpty(record, "PNUM", basicNumber);
        if (basicNumber.starts_with("US"))
            dwpi::AddItemIfNotEmpty(record, "USPN", basicNumber);
    }
    if (states_)
        states_->ResolveCodes(family_);
    dwpi::AddItemIfNotEmpty(record, "TI", title_.empty() ? altTitle_ : title_);
    return FinishData(record);
}

std::unique_ptr<AnalysisIntermediate> NewDwpiIntermediate()
{
    return std::make_unique<DwpiIntermediate>();
}
