/*
 * Merges rows about the same publication into one member, then writes the list as record items.
 * Add normalises the number, looks it up with the kind through the index, and fills the member
 * found or a new one. List order matters: the front member supplies PNUM and PDATE, and the first
 * EP or WO member answers FindEpWoNumber.
 */
#include "analysis/dwpi/dwpifamilydata.h"

#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/normalizers/ipcnormalizer.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "records/document/tagdoc.h"

#include <vector>

namespace {

void ReplaceWhenGiven(std::string& field, const std::string* value)
{
    // A missing or empty value leaves the field alone, so a later row without a date keeps the
    // date an earlier row gave.
    if (value && !value->empty())
        field = *value;
}

} // namespace

FamilyData& DwpiFamilyData::Add(int mode, std::string& number, std::string& kind,
                                const std::string* date, const std::string* week,
                                const std::string* language, const std::string* pages,
                                const std::string* ipc)
{
    dwpi::StripBlanksInPlace(number);
    dwpi::StripBlanksInPlace(kind);
    // Must come before Find and emplace, since the index compares number and kind exactly.
    NormalizePatentNumber(number);
    FamilyData* member = mode == kAppend ? nullptr : Find(number, kind);
    if (!member) {
        FamilyData fresh;
        fresh.number = number;
        fresh.kind = kind;
        if (mode == kBasicFirst) {
            // The index keeps raw pointers to members, which stay valid because a std::list does
            // not move its elements on insertion. A member that was found keeps its place, even in
            // this mode.
            members_.push_front(std::move(fresh));
            member = &members_.front();
        } else {
            members_.push_back(std::move(fresh));
            member = &members_.back();
        }
        // An earlier member of the same number and kind (mode 2) stays the one found.
        index_.emplace(std::make_pair(number, kind), member);
    }
    ReplaceWhenGiven(member->date, date);
    ReplaceWhenGiven(member->week, week);
    ReplaceWhenGiven(member->language, language);
    ReplaceWhenGiven(member->pages, pages);
    if (ipc && !ipc->empty()) {
        member->ipc = *ipc;
        NormalizeIpcCode(member->ipc);
    }
    return *member;
}

FamilyData* DwpiFamilyData::Find(const std::string& number, const std::string& kind)
{
    const auto found = index_.find(std::make_pair(number, kind));
    return found == index_.end() ? nullptr : found->second;
}

void DwpiFamilyData::FindEpWoNumber(std::string& out) const
{
    for (const FamilyData& member : members_) {
        if (member.number.starts_with("EP") || member.number.starts_with("WO")) {
            out = member.number;
            return;
        }
    }
}

bool DwpiFamilyData::Finish(TagDoc* record)
{
    // The front() calls below need at least one member.
    if (!record || members_.empty())
        return true;
    std::vector<std::string> lines;
    std::vector<std::string> us;
    for (const FamilyData& m : members_) {
        lines.push_back(dwpi::Cells({m.number, m.kind, m.date, m.week, m.language, m.pages, m.ipc}));
        if (m.number.starts_with("US"))
            us.push_back(m.number);
    }
    dwpi::AddItemIfNotEmpty(record, "PI", dwpi::Join(lines, "\n"));
    dwpi::AddItemIfNotEmpty(record, "PNUM", members_.front().number);
    dwpi::AddItemIfNotEmpty(record, "PDATE", dwpi::IsoDateOrAsIs(members_.front().date));
    dwpi::AddItemIfNotEmpty(record, "USPN", dwpi::Join(us, "\n"));
    return true;
}
