#pragma once
// ImageRefList: the chart's image store, an owning list of its pictures in number order
// (numbered from 1), and the chart document that owns the list.

#include "records/images/imagereference.h"

#include <memory>
#include <vector>

class ImageOwner;

class ImageRefList {
public:
    explicit ImageRefList(ImageOwner* owner = nullptr);
    ImageRefList(const ImageRefList&) = delete;
    ImageRefList& operator=(const ImageRefList&) = delete;

    // A new picture owned by the list's document, appended and numbered with the new count.
    ImageReference* AddNew();
    // Appends a picture and renumbers it with the new count; a picture made without owner
    // (by an import step) now belongs to the list's document.
    ImageReference* Add(std::unique_ptr<ImageReference> image);
    // The picture with that 1-based number; null for 0, negative numbers and numbers above
    // the count.
    ImageReference* GetImage(int number) const;

    int Count() const { return static_cast<int>(images_.size()); }
    ImageOwner* Owner() const { return owner_; }
    // Deletes every picture.
    void Clear() { images_.clear(); }

private:
    ImageOwner* owner_;
    std::vector<std::unique_ptr<ImageReference>> images_;
};
