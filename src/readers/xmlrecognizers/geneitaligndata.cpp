/*
 * Sixteen strings are filled by property name and current role and then set into a fixed text. A
 * table decides the slot, because the same property name means different values at the alignment,
 * query and subject levels. A caller resets the object for each hit, sets the role before storing
 * the properties of that level, and formats last.
 */
#include "readers/xmlrecognizers/geneitaligndata.h"

#include <iterator>

namespace {

struct Slot {
    int role;
    const char* name;
    int field; // 1-based: s1 to s16
};

// Field 11 has two sources: the hit's own "length" and the subject's "alignment_length", of which
// the one stored later stays.
constexpr Slot kSlots[] = {
    {GeneITAlignData::kAlignment, "alignment_length", 1},
    {GeneITAlignData::kAlignment, "Errs", 2},
    {GeneITAlignData::kAlignment, "percentage_identity", 3},
    {GeneITAlignData::kAlignment, "percentage_positive", 4},
    {GeneITAlignData::kAlignment, "length", 11},
    {GeneITAlignData::kQuery, "alignment_length", 5},
    {GeneITAlignData::kQuery, "alignment_start", 6},
    {GeneITAlignData::kQuery, "alignment_end", 7},
    {GeneITAlignData::kQuery, "frame", 8},
    {GeneITAlignData::kQuery, "percentage_identity", 9},
    {GeneITAlignData::kQuery, "gaps", 10},
    {GeneITAlignData::kSubject, "alignment_length", 11},
    {GeneITAlignData::kSubject, "alignment_start", 12},
    {GeneITAlignData::kSubject, "alignment_end", 13},
    {GeneITAlignData::kSubject, "frame", 14},
    {GeneITAlignData::kSubject, "percentage_identity", 15},
    {GeneITAlignData::kSubject, "gaps", 16},
};

} // namespace

void GeneITAlignData::Reset()
{
    role_ = kAlignment;
    for (std::string& s : s_)
        s.clear();
}

void GeneITAlignData::Store(const std::string& name, const std::string& value)
{
    for (const Slot& slot : kSlots)
        if (slot.role == role_ && name == slot.name) {
            // The fields count from 1 and the array from 0: "frame" in the query role is field 8
            // and lands in s_[7]. A repeated property replaces the earlier value.
            s_[slot.field - 1] = value;
            return;
        }
}

std::string GeneITAlignData::Format() const
{
    const auto& s = s_;
    return "Align len= " + s[0] + " nt, Errors=" + s[1] + ", Identity= " + s[2] +
           "%, Similarity = " + s[3] + "%\n" + "Query len= " + s[4] + " nt, pos=" + s[5] + "-" +
           s[6] + " nt (" + s[7] + "), Identity query= " + s[8] + "%, Nb gaps query= " + s[9] +
           "\n" + "Subject len= " + s[10] + " nt, pos=" + s[11] + "-" + s[12] + " nt (" + s[13] +
           "), Identity subj= " + s[14] + "%, Nb gaps subj= " + s[15];
}
