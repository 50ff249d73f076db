/*
 * Builds the list of layouts on offer from the first database and maps a chosen position back to
 * its layout index. Without a database the list stays empty, and LayoutIndex then gives 0.
 */
#include "export/print/stylelist.h"

#include "chart/document/chartdoc.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescription.h"
#include "records/text/safecompare.h"

StyleList::StyleList(ChartDoc& document)
{
    DBInformation* database = document.GetDatabase(0);
    if (!database)
        return;
    const bool anyImages = document.AnyImageCells();
    for (int i = 0; i < database->GetRecordDescriptionCount(); ++i) {
        const RecordDescription* layout = database->GetRecordDescription(i);
        if (!layout || (layout->image && !anyImages))
            continue;
        if (!layout->name.empty())
            Add(layout->name, i);
        else if (i == 0)
            Add("Default", 0);
    }
}

void StyleList::Add(std::string name, int layoutIndex)
{
    // Count() is read before the push, so it is the position the new entry is about to take. A
    // later entry of the same name does not replace the first.
    if (imageOnly_ < 0 && SafeStricmp(name.c_str(), "Image only") == 0)
        imageOnly_ = Count();
    entries_.push_back({std::move(name), layoutIndex});
}

std::string StyleList::Joined() const
{
    std::string joined;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += entries_[i].name;
    }
    return joined;
}

// With layout 1 of 0, 1 and 2 left out, position 1 gives layout 2.
int StyleList::LayoutIndex(int position) const
{
    if (position < 0 || position >= Count())
        return 0;
    return entries_[static_cast<std::size_t>(position)].layoutIndex;
}
