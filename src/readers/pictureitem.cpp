/*
 * Turns a texter's picture into a raw item by handing over its bytes, so the picture is spent
 * after a successful call.
 */
#include "readers/pictureitem.h"

#include "readers/rawrecorditem.h"
#include "readers/rtf/rtfpicture.h"

#include <utility>

std::unique_ptr<RawRecordItem> MakePictureItem(std::string name, RTFPicture& picture)
{
    if (picture.data.empty())
        return nullptr;
    auto item = std::make_unique<RawRecordItem>();
    item->name = std::move(name);
    switch (picture.kind) {
    case RTFPicture::kDib:
        item->SetPicture(RawRecordItem::kDib, std::move(picture.data));
        break;
    case RTFPicture::kMetafile:
        item->SetPicture(RawRecordItem::kMetafile, std::move(picture.data));
        item->width = picture.picw;
        item->height = picture.pich;
        break;
    case RTFPicture::kJpeg:
        item->SetPicture(RawRecordItem::kPictureBytes, std::move(picture.data));
        // Moving data out leaves the picture's format intact, so it can still be read here.
        item->format = picture.format.empty() ? "JPG" : picture.format;
        break;
    default:
        // An unknown kind yields no item and leaves the picture's bytes unmoved.
        return nullptr;
    }
    return item;
}
