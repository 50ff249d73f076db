/*
 * Creates the item holding a freshly loaded picture and lets the chart builder take that picture
 * from any TagItem, getting null when there is none.
 */
#include "analysis/images/pendingimageitem.h"

#include "records/images/imagereference.h"

PendingImageItem::PendingImageItem(const char* tag, std::unique_ptr<ImageReference> image)
    : TagItem(tag, 0), image_(std::move(image))
{
    if (image_)
        SetImage(image_.get());
}

PendingImageItem::~PendingImageItem() = default;

std::unique_ptr<ImageReference> TakePendingImage(TagItem& item)
{
    auto* pending = dynamic_cast<PendingImageItem*>(&item);
    return pending ? pending->TakeImage() : nullptr;
}
