/*
 * Feeds the offered date texts to an earliest-date collector, skipping null ones, and writes the
 * result at the end.
 */
#include "analysis/questel/prioritydateimdata.h"

PriorityDateIMData::PriorityDateIMData(std::string tag) : tag_(std::move(tag)) {}

void PriorityDateIMData::AddDate(const char* text)
{
    if (text)
        earliest_.OfferText(text);
}

bool PriorityDateIMData::Finish(TagDoc* record)
{
    earliest_.WriteItem(record, tag_.c_str());
    return true;
}
