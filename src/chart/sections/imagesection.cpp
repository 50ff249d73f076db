/*
 * Stores picture descriptors in the image table and the picture bytes apart from them. WriteImages
 * sizes the table and places the descriptors of modified pictures, while AppendImageData writes a
 * picture's bytes at the end of the file. ReadImages rebuilds the list by reading one descriptor
 * per entry.
 */
#include "chart/sections/imagesection.h"

#include "chart/sections/sectionentries.h"
#include "records/images/imagereflist.h"

bool NewImageTable(ChartDocHeader& header, int count)
{
    return header.NewTable(kImageTable, count) != nullptr;
}

bool SetImageCount(ChartDocHeader& header, int count)
{
    if (!header.Table(kImageTable))
        return NewImageTable(header, count);
    header.SetTableCapacity(kImageTable, count);
    return true;
}

bool WriteImages(ChartDocHeader& header, ImageRefList* images)
{
    // Returns before the table is touched, so a chart without pictures gets no image table here.
    if (!images || images->Count() == 0)
        return true;
    if (!TableOfAtLeast(header, kImageTable, images->Count()))
        return false;
    bool ok = true;
    // Picture numbers start at 1 and entries at 0: picture 3 goes to entry 2, whose entry word is
    // 3 again.
    for (int number = 1; number <= images->Count(); ++number) {
        ImageReference* image = images->GetImage(number);
        if (!image->IsModified())
            continue;
        // A picture whose entry did not reach the file stays modified, so the next write tries
        // it again.
        if (PlaceImageEntry(header, *image, number - 1) == ChartDocHeader::Placement::Failed)
            ok = false;
        else
            image->SetModified(false);
    }
    return ok;
}

ChartDocHeader::Placement PlaceImageEntry(ChartDocHeader& header, ImageReference& image, int index)
{
    return header.PlaceEntry(kImageTable, index, [&](opstream& os) {
        WriteEntryWord(os, index);
        image.WriteEntry(os, &header);
    }, false);
}

bool WriteImageEntry(ChartDocHeader& header, ImageReference& image, int index)
{
    return PlaceImageEntry(header, image, index) == ChartDocHeader::Placement::Appended;
}

bool AppendImageData(ChartDocHeader& header, ImageReference& image)
{
    opstream* os = header.GetOutputStream(ChartFileInput::kSeekEnd);
    if (!os)
        return false;
    const bool ok = image.WriteImageData(*os, &header);
    // These bytes do not go through PlaceEntry, so a stream failure is handed to the header here;
    // the result returned is WriteImageData's own.
    if (!os->good())
        header.NoteWriteFailure();
    return ok;
}

bool ReadImages(ChartDocHeader& header, ImageRefList& images)
{
    const StreamTable* t = header.Table(kImageTable);
    if (!t)
        return false;
    for (int i = 0; i < t->Capacity(); ++i) {
        // Added before the entry is opened: in a list that starts empty, the picture at entry 2
        // becomes number 3 even when entry 1 holds nothing.
        ImageReference* image = images.AddNew();
        ipstream* is = OpenStoredEntry(header, kImageTable, i);
        if (!is)
            continue; // keeps the numbers of the pictures after it
        try {
            *is >> *image;
            NoteEntryRead(header, kImageTable, i, *is);
        } catch (const XStreamError&) {
            // A picture without stored bytes: reported when it is first needed.
        }
    }
    return images.Count() > 0;
}
