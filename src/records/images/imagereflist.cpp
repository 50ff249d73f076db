/*
 * Numbers pictures by their place in the owning vector, so lookup by number is a plain index one
 * lower.
 */
#include "records/images/imagereflist.h"

ImageRefList::ImageRefList(ImageOwner* owner) : owner_(owner) {}

ImageReference* ImageRefList::AddNew()
{
    return Add(std::make_unique<ImageReference>(owner_));
}

ImageReference* ImageRefList::Add(std::unique_ptr<ImageReference> image)
{
    if (!image)
        return nullptr;
    if (!image->Owner())
        image->SetOwner(owner_);
    images_.push_back(std::move(image));
    // Count() already includes the new picture here, so the first one gets number 1.
    images_.back()->SetNumber(Count());
    return images_.back().get();
}

ImageReference* ImageRefList::GetImage(int number) const
{
    if (number <= 0 || number > Count())
        return nullptr;
    return images_[static_cast<std::size_t>(number - 1)].get();
}
