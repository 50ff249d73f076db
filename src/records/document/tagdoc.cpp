/*
 * Finds, adds and removes the items of a record and sets its header values. Items sit in a
 * std::list of unique_ptr, so the raw pointers given out by AddItem and the Find methods stay
 * valid for as long as the record holds the item. The stream operators at the end pass whole
 * records as object pointers.
 */
#include "records/document/tagdoc.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool TagsEqual(const char* a, const char* b)
{
    // strcmp must not get a null pointer; with a null on either side, only two nulls match.
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

std::string TextOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

} // namespace

TagDoc::TagDoc() = default;

TagDoc::~TagDoc() = default;

TagItem* TagDoc::FindItem(const char* tag) const
{
    for (const auto& item : items_) {
        if (TagsEqual(item->GetTag(), tag))
            return item.get();
    }
    return nullptr;
}

TagItem* TagDoc::FindItemOfType(int type) const
{
    for (const auto& item : items_) {
        if (item->GetType() == type)
            return item.get();
    }
    return nullptr;
}

TagItem* TagDoc::AddItem(std::unique_ptr<TagItem> item)
{
    if (!item)
        return nullptr;
    return items_.emplace_back(std::move(item)).get();
}

std::unique_ptr<TagItem> TagDoc::DetachItem(const TagItem* item)
{
    if (!item)
        return nullptr;
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [item](const auto& held) { return held.get() == item; });
    if (it == items_.end())
        return nullptr;
    // Moved out before the erase, which would otherwise delete the item.
    std::unique_ptr<TagItem> detached = std::move(*it);
    items_.erase(it);
    return detached;
}

bool TagDoc::RemoveItem(const TagItem* item)
{
    // The returned unique_ptr is a temporary, so the item is deleted at the end of this statement.
    return DetachItem(item) != nullptr;
}

bool TagDoc::RemapIntItems(const std::function<int(int)>& map)
{
    if (!map)
        return false;
    bool found = false;
    for (const auto& item : items_) {
        if (item->GetType() == TagItem::kTypeInt) {
            // SetInt keeps type 2 even when the mapped value is 0.
            item->SetInt(map(item->GetInt()));
            found = true;
        }
    }
    return found;
}

void TagDoc::SetAccession(const char* accession) { accession_ = TextOrEmpty(accession); }

void TagDoc::SetDate(std::unique_ptr<DateTime> date)
{
    // Handing back the date the record holds must not delete it.
    if (date && date.get() == date_.get()) {
        (void)date.release();
        return;
    }
    date_ = std::move(date);
}

void TagDoc::SetURL(const char* url) { url_ = TextOrEmpty(url); }

void TagDoc::SetCopyright(const char* copyright) { copyright_ = TextOrEmpty(copyright); }

void TagDoc::SetRecordNumber(const char* recordNumber)
{
    recordNumber_ = TextOrEmpty(recordNumber);
}

opstream& operator<<(opstream& os, const TagDoc* doc)
{
    os.writeObjectPtr(doc);
    return os;
}

ipstream& operator>>(ipstream& is, std::unique_ptr<TagDoc>& doc)
{
    std::unique_ptr<Streamable> obj = is.readObjectPtr();
    // If the cast fails, obj still owns the object and deletes it on return; if it succeeds, obj
    // must let go, or both would delete it.
    doc.reset(dynamic_cast<TagDoc*>(obj.get()));
    if (doc)
        (void)obj.release();
    return is;
}
