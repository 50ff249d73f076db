#pragma once
// Test support for the image steps: picture fields of a raw record, picture files made with
// QImage, and the image items a step added to a record.

#include "analysis/images/pendingimageitem.h"
#include "platform/imagingpictures.h"
#include "readers/rawrecord.h"
#include "records/images/imagereference.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace imagesteptest {

// A picture file's bytes as a string, for archives and files.
inline std::string AsString(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// QImage's BMP file without its 14-byte file header: the packed DIB an RTF picture holds.
inline std::vector<std::uint8_t> DibOf(const QImage& image)
{
    std::vector<std::uint8_t> bmp = testpictures::FileBytes(image, "BMP");
    return bmp.size() > 14 ? std::vector<std::uint8_t>(bmp.begin() + 14, bmp.end()) : bmp;
}

// Adds a picture field of that kind to raw and returns it.
inline RawRecordItem& AddPictureField(RawRecord& raw, int kind, std::vector<std::uint8_t> bytes,
                                      const std::string& format = {})
{
    auto item = std::make_unique<RawRecordItem>("PIC", "");
    item->SetPicture(kind, std::move(bytes));
    item->format = format;
    return raw.AddItem(std::move(item));
}

inline RawRecordItem& AddTextField(RawRecord& raw, const std::string& text,
                                   int kind = RawRecordItem::kPlainField)
{
    return raw.AddItem(std::make_unique<RawRecordItem>("PIC", text, kind));
}

// The record's only item, which must be an image step's item holding a loaded picture.
inline ::testing::AssertionResult HasOneImageItem(const TagDoc& record, const char* tag)
{
    if (record.Items().size() != 1)
        return ::testing::AssertionFailure() << record.Items().size() << " items";
    const TagItem& item = *record.Items().front();
    const auto* pending = dynamic_cast<const PendingImageItem*>(&item);
    if (std::string(item.GetTag()) != tag || item.GetType() != TagItem::kTypeImage ||
        item.GetInt() != 0 || !pending || !pending->PendingImage() ||
        pending->PendingImage() != item.GetImage() || !item.GetImage()->IsLoaded())
        return ::testing::AssertionFailure() << "not an owned image item of " << tag;
    return ::testing::AssertionSuccess();
}

inline const QImage& ImageOf(const TagDoc& record)
{
    return record.Items().front()->GetImage()->Pixels();
}

// Whether loaded shows pattern (bilevel, 1 = black), mirrored top to bottom when flipped; the
// loaded picture is the pattern widened with white to a multiple of 32.
inline ::testing::AssertionResult ShowsPattern(const QImage& loaded, const QImage& pattern, bool flipped)
{
    const int padded = (pattern.width() + 31) / 32 * 32;
    if (loaded.width() != padded || loaded.height() != pattern.height())
        return ::testing::AssertionFailure() << "size " << loaded.width() << "x" << loaded.height();
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < padded; ++x) {
            const int want = x < pattern.width()
                                 ? pattern.pixelIndex(x, flipped ? pattern.height() - 1 - y : y)
                                 : 0;
            if (loaded.pixelIndex(x, y) != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

} // namespace imagesteptest
