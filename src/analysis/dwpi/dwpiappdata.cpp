/*
 * Collects patent and application rows in order and writes them as the lines of ADT, with repeated
 * patent cells left blank. A grouped entry of a known number goes to the end of that number's
 * first run, whose last entry runs_ remembers by iterator, so insertions into entries_ must not
 * invalidate iterators.
 */
#include "analysis/dwpi/dwpiappdata.h"

#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/patentnormalizer.h"

#include <iterator>
#include <vector>

void DwpiAppData::Add(bool grouped, std::string& number, std::string& kind,
                      std::string& application, std::string& date)
{
    dwpi::StripBlanksInPlace(number);
    dwpi::StripBlanksInPlace(kind);
    dwpi::StripBlanksInPlace(application);
    dwpi::StripBlanksInPlace(date);
    NormalizePatentNumber(number);
    const auto run = runs_.find(number);
    if (grouped && run != runs_.end()) {
        // An application the run already holds is dropped; an ungrouped entry is not checked and
        // may repeat one.
        if (run->second.applications.contains(application))
            return;
        run->second.last = entries_.insert(std::next(run->second.last),
                                           AppData{number, kind, application, date});
        run->second.applications.insert(application);
        return;
    }
    // Appended: it starts its number's first run, or extends that run when the run ends
    // the list.
    const bool extendsRun = run != runs_.end() && std::next(run->second.last) == entries_.end();
    // extendsRun has to be worked out before this, as afterwards the run no longer ends the list.
    entries_.push_back(AppData{number, kind, application, date});
    if (run == runs_.end()) {
        runs_.emplace(number, FirstRun{std::prev(entries_.end()), {application}});
    } else if (extendsRun) {
        run->second.last = std::prev(entries_.end());
        run->second.applications.insert(application);
    }
}

bool DwpiAppData::Finish(TagDoc* record)
{
    std::vector<std::string> lines;
    const AppData* previous = nullptr;
    for (const AppData& e : entries_) {
        // Only neighbours are compared, so a number that returns after another patent is written
        // out again.
        const bool samePatent = previous && previous->number == e.number;
        lines.push_back(samePatent ? dwpi::Cells({" ", " ", e.application, e.date})
                                   : dwpi::Cells({e.number, e.kind, e.application, e.date}));
        previous = &e;
    }
    dwpi::AddItemIfNotEmpty(record, "ADT", dwpi::Join(lines, "\n"));
    return true;
}
