/*
 * Stores a pair as two stream strings; Write and Read must keep the same order.
 */
#include "records/document/tagitemclassitem.h"

#include "records/text/streamstring.h"

void TagItemClassItem::Write(opstream& os) const
{
    WriteStreamString(os, label);
    WriteStreamString(os, value);
}

void TagItemClassItem::Read(ipstream& is)
{
    ReadStreamStringInto(is, label);
    ReadStreamStringInto(is, value);
}
