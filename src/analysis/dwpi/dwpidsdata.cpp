/*
 * Collects designated-state entries in arrival order and writes them as lines of one item. Finish
 * copies number and code as they stand, so ResolveCodes has to run before it.
 */
#include "analysis/dwpi/dwpidsdata.h"

#include "analysis/dwpi/dwpifamilydata.h"
#include "analysis/dwpi/dwpitexthelpers.h"

#include <vector>

void DwpiDSData::Add(const std::string& code, const std::string& states)
{
    entries_.push_back(DSData{"", code, states});
}

void DwpiDSData::Add(const std::string& number, const std::string& code, const std::string& states)
{
    entries_.push_back(DSData{number, code, states});
}

void DwpiDSData::ResolveCodes(const DwpiFamilyData* family)
{
    std::string epWo;
    if (family)
        family->FindEpWoNumber(epWo);
    for (DSData& entry : entries_) {
        // The number is filled in first because the REGIONAL test reads it: an entry given "EP
        // 123" gets "R", one still without number gets "RW".
        if (entry.number.empty())
            entry.number = epWo;
        if (entry.code == "REGIONAL")
            entry.code = entry.number.starts_with("EP ") ? "R" : "RW";
        else if (entry.code == "NATIONAL")
            entry.code = "W";
    }
}

bool DwpiDSData::Finish(TagDoc* record)
{
    std::vector<std::string> lines;
    for (const DSData& e : entries_)
        lines.push_back(dwpi::Cells({e.number, e.code, e.states}));
    dwpi::AddItemIfNotEmpty(record, "DS", dwpi::Join(lines, "\n"));
    return true;
}
