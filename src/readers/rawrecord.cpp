/*
 * Fills a record's item list and walks it with one shared cursor. Both convenience adders end in
 * AddItem, and the cursor runs from unset through the valid indexes to the list's size, which
 * means past the end.
 */
#include "readers/rawrecord.h"

#include "readers/rawtextparalist.h"
#include "readers/zip/ziparchive.h"
#include "records/text/safecompare.h"

RawRecordItem& RawRecord::AddItem(std::unique_ptr<RawRecordItem> item)
{
    // item must not be null, since it is used before it is stored.
    item->owner = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

RawRecordItem& RawRecord::AddTextItem(const char* name, const char* text)
{
    return AddItem(std::make_unique<RawRecordItem>(name ? name : "", text ? text : ""));
}

RawRecordItem& RawRecord::AddParagraphItem(const char* name,
                                           std::unique_ptr<RawTextParaList> paras)
{
    auto item = std::make_unique<RawRecordItem>(name ? name : "", std::string(),
                                                RawRecordItem::kParagraphs);
    item->paragraphs = paras ? std::move(paras) : std::make_unique<RawTextParaList>();
    return AddItem(std::move(item));
}

RawRecordItem* RawRecord::ItemAtPosition()
{
    if (!position_ || *position_ >= items_.size())
        return nullptr;
    return items_[*position_].get();
}

RawRecordItem* RawRecord::FirstItem()
{
    position_ = 0;
    return ItemAtPosition();
}

RawRecordItem* RawRecord::NextItem()
{
    if (!position_)
        return nullptr;
    // Stopping at the size keeps repeated calls past the end at null.
    if (*position_ < items_.size())
        ++*position_;
    return ItemAtPosition();
}

RawRecordItem* RawRecord::CurrentItem()
{
    return ItemAtPosition();
}

RawRecordItem* RawRecord::FindItem(const char* name)
{
    // The search moves the shared position: after a match at index 1, NextItem gives index 2.
    for (position_ = 0; *position_ < items_.size(); ++*position_) {
        if (SafeStricmp(items_[*position_]->name.c_str(), name) == 0)
            return items_[*position_].get();
    }
    return nullptr;
}
