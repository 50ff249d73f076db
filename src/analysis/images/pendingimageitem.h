#pragma once
// PendingImageItem: the image item that an image step adds to an analysed record for a picture
// it loaded. The picture belongs to no chart yet, and a plain TagItem never owns the image
// object it points at; if nothing owned it, every record dropped before the chart builder got
// to it (an import stopped half-way, a record that fails later, a test) would leak its picture.
//
// Ownership, from load to chart:
//   1. the step makes the ImageReference and moves it into a PendingImageItem, which attaches
//      it (type 4, TagItem::SetImage) and owns it;
//   2. the record (TagDoc) owns the item, so deleting the record deletes the picture;
//   3. the chart builder takes the picture with TakePendingImage and from then on owns it (it
//      moves it into the chart's image list); the item still points at it, as any type-4 item
//      does, but deletes nothing any more.
// A copy of the item (TagItem's copy constructor) is a plain TagItem without the picture.

#include "records/document/tagitem.h"

#include <memory>

class ImageReference;

class PendingImageItem : public TagItem {
public:
    // An item of tag with integer value 0 and image attached. A null image gives a type-1
    // item without picture.
    PendingImageItem(const char* tag, std::unique_ptr<ImageReference> image);
    ~PendingImageItem() override;

    // The picture while the item still owns it; null once it was taken.
    ImageReference* PendingImage() const { return image_.get(); }
    // Hands the picture over; null when it was already taken.
    std::unique_ptr<ImageReference> TakeImage() { return std::move(image_); }

private:
    std::unique_ptr<ImageReference> image_;
};

// The chart builder's handover: the picture that item still owns when it is an image step's
// item; null for any other item and for a picture already taken.
std::unique_ptr<ImageReference> TakePendingImage(TagItem& item);
