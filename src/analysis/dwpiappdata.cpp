/*
 * Gathers rows of patent number, kind, application and date through Add, then Finish writes them
 * in stored order as one ADT item, one line per row with tabs between cells.
 */
#include "analysis/dwpiappdata.h"

#include "analysis/dwpitexthelpers.h"
#include "analysis/patentnormalizer.h"

#include <vector>

// Trims and normalises the caller's own strings, so the caller sees the changed values.
void DwpiAppData::Add(bool grouped, std::string& number, std::string& kind,
                      std::string& application, std::string& date)
{
    dwpi::StripBlanksInPlace(number);
    dwpi::StripBlanksInPlace(kind);
    dwpi::StripBlanksInPlace(application);
    dwpi::StripBlanksInPlace(date);
    NormalizePatentNumber(number);
    AppData entry{number, kind, application, date};
    if (!grouped) {
        entries_.push_back(std::move(entry));
        return;
    }
    auto at = entries_.begin();
    while (at != entries_.end() && at->number != number)
        ++at;
    // An equal application drops the new row even if its kind or date differs; otherwise at stops
    // just past the run.
    for (; at != entries_.end() && at->number == number; ++at)
        if (at->application == application)
            return;
    entries_.insert(at, std::move(entry));
}

bool DwpiAppData::Finish(TagDoc* record)
{
    std::vector<std::string> lines;
    const AppData* previous = nullptr;
    for (const AppData& e : entries_) {
        // Only the row directly before counts.
        const bool samePatent = previous && previous->number == e.number;
        lines.push_back(samePatent ? dwpi::Cells({" ", " ", e.application, e.date})
                                   : dwpi::Cells({e.number, e.kind, e.application, e.date}));
        previous = &e;
    }
    dwpi::AddItemIfNotEmpty(record, "ADT", dwpi::Join(lines, "\n"));
    return true;
}
