/*
 * Copies a layout item by value, replacing its links with a number and a name.
 */
#include "records/definitions/recorddescitem.h"

#include "records/definitions/sectioninfo.h"
#include "records/definitions/tagentry.h"

// The source's section belongs to the source's layout, so its pointer must not be carried over;
// RecordDescription::Clone sets the new one.
RecordDescItem::RecordDescItem(const RecordDescItem& other)
    : kind(other.kind)
    , LBOLD(other.LBOLD)
    , LITALIC(other.LITALIC)
    , VBOLD(other.VBOLD)
    , VITALIC(other.VITALIC)
    , NOLABEL(other.NOLABEL)
    , NOLF(other.NOLF)
    , IFIRST(other.IFIRST)
    , INDENT(other.INDENT)
    , LSIZE(other.LSIZE)
    , VSIZE(other.VSIZE)
    , MAP(other.MAP)
    , LABEL(other.LABEL)
    , PRE(other.PRE)
    , POST(other.POST)
    , sectionNumber(other.section ? other.section->number : 0)
    , tagName(other.tagEntry ? other.tagEntry->tag : std::string())
{
}
