#include "analysis/images/pendingimageitem.h"

#include "platform/imagingpictures.h"
#include "records/images/imagereference.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<ImageReference> LoadedPicture()
{
    auto image = std::make_unique<ImageReference>();
    EXPECT_TRUE(image->LoadFromMemory(testpictures::FileBytes(testpictures::Pattern(40, 24), "PNG"), "PNG"));
    return image;
}

// Under the leak checker, a record dropped with its picture still pending must free it.
TEST(PendingImageItem, RecordDeletedBeforeTheChartBuilderFreesThePicture)
{
    auto record = std::make_unique<TagDoc>();
    ImageReference* image = LoadedPicture().release();
    record->AddItem(std::make_unique<PendingImageItem>("IMG", std::unique_ptr<ImageReference>(image)));
    const TagItem* item = record->FindItem("IMG");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), TagItem::kTypeImage);
    EXPECT_EQ(item->GetInt(), 0);
    EXPECT_EQ(item->GetImage(), image);
    record.reset();
}

TEST(PendingImageItem, ChartBuilderTakesThePictureOnce)
{
    TagDoc record;
    TagItem* item = record.AddItem(std::make_unique<PendingImageItem>("IMG", LoadedPicture()));
    ImageReference* attached = item->GetImage();

    std::unique_ptr<ImageReference> taken = TakePendingImage(*item);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), attached);
    EXPECT_EQ(item->GetImage(), attached); // the item still shows which picture it was
    EXPECT_EQ(static_cast<PendingImageItem*>(item)->PendingImage(), nullptr);
    EXPECT_EQ(TakePendingImage(*item), nullptr);
    // Deleting the item now must leave the taken picture alone.
    EXPECT_TRUE(record.RemoveItem(item));
    EXPECT_TRUE(taken->IsLoaded());
}

TEST(PendingImageItem, OtherItemsAndCopiesHoldNoPendingPicture)
{
    TagItem text("IMG", "first.png");
    EXPECT_EQ(TakePendingImage(text), nullptr);

    ImageReference notOwned;
    TagItem attached("IMG", 0);
    attached.SetImage(&notOwned);
    EXPECT_EQ(TakePendingImage(attached), nullptr);

    PendingImageItem pending("IMG", LoadedPicture());
    TagItem copy(pending);
    EXPECT_EQ(copy.GetImage(), nullptr);
    EXPECT_EQ(TakePendingImage(copy), nullptr);
    EXPECT_NE(pending.PendingImage(), nullptr);

    PendingImageItem none("IMG", nullptr);
    EXPECT_EQ(none.GetImage(), nullptr);
    EXPECT_EQ(TakePendingImage(none), nullptr);
}

TEST(PendingImageItem, ResetIntegerKeepsOwnershipUntilDeleted)
{
    PendingImageItem item("IMG", LoadedPicture());
    item.SetInt(3); // the item becomes a plain image number; the picture is still freed later
    EXPECT_EQ(item.GetType(), TagItem::kTypeInt);
    EXPECT_NE(item.PendingImage(), nullptr);
}

} // namespace
