#pragma once
// DwpiAppData: the application details of one DWPI record as the Dialog steps gather them:
// which application each publication of the family was filed as. Finish writes them as ADT,
// the publication named once per group of its applications.

#include "records/definitions/analysisintermediate.h"

#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct AppData {
    std::string number; // normalised patent number
    std::string kind;
    std::string application;
    std::string date;
};

class DwpiAppData : public AnalysisIMData {
public:
    // All four lose their blanks at both ends, the number is normalised, in place. grouped:
    // the entry goes directly after the first run of entries of its patent number (at the
    // end when there is none) and is dropped when an entry of that run already names the
    // same application. Otherwise it is appended.
    void Add(bool grouped, std::string& number, std::string& kind, std::string& application,
             std::string& date);

    const std::list<AppData>& Entries() const { return entries_; }

    // ADT: one line per entry, the cells patent number, kind, application and date; an
    // entry of the same patent as the one before it has a single blank in its first two
    // cells. Nothing without entries. Returns true.
    bool Finish(TagDoc* record) override;

private:
    // The first run of consecutive entries of one patent number: where grouped entries go,
    // and the applications it names, so that a long table is not walked for every entry.
    struct FirstRun {
        std::list<AppData>::iterator last;
        std::unordered_set<std::string> applications;
    };

    std::list<AppData> entries_;
    std::unordered_map<std::string, FirstRun> runs_;
};
