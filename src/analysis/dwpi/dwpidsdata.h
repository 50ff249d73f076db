#pragma once
// DwpiDSData: the designated states of one DWPI record as Dialog gives them: by kind
// ("REGIONAL", "NATIONAL") and without the patent they belong to in the states field, by
// patent and code in the patent details. Before they are written the entries without patent
// are given the family's EP or WO publication and the codes of the tag vocabulary; all of them
// become the record's one DS item.

#include "records/definitions/analysisintermediate.h"

#include <list>
#include <string>

class DwpiFamilyData;

struct DSData {
    std::string number; // the patent the states were designated in
    std::string code;   // "R", "RW", "W", or as the host gave it
    std::string states;
};

class DwpiDSData : public AnalysisIMData {
public:
    // Appends an entry without patent number.
    void Add(const std::string& code, const std::string& states);
    // Appends an entry of the patent named (the patent details name it on their rows).
    void Add(const std::string& number, const std::string& code, const std::string& states);

    // Entries without number get the family's first EP or WO number (none without a family
    // or such a member); then "REGIONAL" becomes "R" for an EP number and "RW" otherwise,
    // and "NATIONAL" becomes "W". Other codes stay.
    void ResolveCodes(const DwpiFamilyData* family);

    const std::list<DSData>& Entries() const { return entries_; }

    // DS: one line per entry, the cells number, code and states. Returns true.
    bool Finish(TagDoc* record) override;

private:
    std::list<DSData> entries_;
};
