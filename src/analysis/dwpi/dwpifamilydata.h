#pragma once
// DwpiFamilyData: the patent family of one DWPI record as the Dialog steps gather it from
// the family table and the patent details, one member per publication. Finish writes the
// family table (PI) and the record's own publication (PNUM, PDATE) and its US members (USPN).

#include "records/definitions/analysisintermediate.h"

#include <list>
#include <map>
#include <string>
#include <utility>

// One publication of the family.
struct FamilyData {
    std::string number; // normalised patent number
    std::string kind;
    std::string date;
    std::string week;
    std::string language;
    std::string pages;
    std::string ipc; // main IPC, normalised
};

class DwpiFamilyData : public AnalysisIMData {
public:
    // Where a new member goes: mode 0 looks for the member and puts a new one first (the
    // basic patent), mode 1 looks for it and puts a new one last, mode 2 always appends.
    static constexpr int kBasicFirst = 0;
    static constexpr int kFindOrAppend = 1;
    static constexpr int kAppend = 2;

    // Number and kind lose their blanks at both ends, and the number is normalised, in
    // place. The member with that number and kind (modes 0 and 1), or a new one, then takes
    // each optional field that is given and not empty; the IPC is normalised.
    FamilyData& Add(int mode, std::string& number, std::string& kind, const std::string* date,
                    const std::string* week = nullptr, const std::string* language = nullptr,
                    const std::string* pages = nullptr, const std::string* ipc = nullptr);

    // The member with exactly that number and kind, or null.
    FamilyData* Find(const std::string& number, const std::string& kind);

    // The number of the first member, in list order, that begins "EP" or "WO"; out stays as
    // it is when there is none.
    void FindEpWoNumber(std::string& out) const;

    const std::list<FamilyData>& Members() const { return members_; }

    // PI (every member: number, kind, date, week, language, pages, main IPC), PNUM (the
    // first member's number), PDATE (its date, as "%04d-%02d-%02d" when it reads as a date)
    // and USPN (the numbers beginning "US"), each only when not empty. Returns true.
    bool Finish(TagDoc* record) override;

private:
    std::list<FamilyData> members_;
    // The first member of each number and kind, so that a long table is not
    // walked for every row.
    std::map<std::pair<std::string, std::string>, FamilyData*> index_;
};
