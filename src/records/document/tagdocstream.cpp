// The persistent form of TagDoc, with every stored version (tagdoc.h gives the layouts).

#include "records/document/storedfields.h"
#include "records/text/streamstring.h"
#include "records/document/tagdoc.h"

#include <string_view>

namespace {

constexpr std::uint16_t kOldestVersion = 1;
constexpr std::uint16_t kFirstVersionWithHeader = 3;    // database index, date, accession
constexpr std::uint16_t kShortReservedVersion = 3;      // the only one with 16 bits
constexpr std::uint16_t kFirstVersionWithURL = 5;
constexpr std::uint16_t kFirstVersionWithCopyright = 6; // and the record number

constexpr std::uint64_t kMinItemPointerBytes = 1; // a null pointer

constexpr std::string_view kOldDateTag = "$DATE";
constexpr std::string_view kOldAccessionTag = "AN";

bool HasTag(const TagItem& item, std::string_view tag)
{
    return item.GetTag() && tag == item.GetTag();
}

} // namespace

std::unique_ptr<Streamable> TagDoc::Streamer::Build()
{
    return std::make_unique<TagDoc>();
}

void TagDoc::Write(opstream& os) const
{
    os.writeI32(reserved_);
    WriteCheckedU16(os, databaseIndex_, "database index");
    os.writeObjectPtr(date_.get());
    WriteStreamString(os, accession_);
    WriteStreamString(os, url_);
    WriteStreamString(os, copyright_);
    WriteStreamString(os, recordNumber_);
    WriteCheckedU16(os, items_.size(), "item count");
    for (const auto& item : items_)
        os.writeObjectPtr(item.get());
}

void TagDoc::Read(ipstream& is, std::uint16_t version)
{
    CheckStoredVersion(version, kOldestVersion, Streamer::ClassVersion, kStreamableName);
    Clear();
    ReadHeader(is, version);
    ReadItems(is, version);
}

void TagDoc::Clear()
{
    items_.clear();
    databaseIndex_ = 0;
    accession_.clear();
    date_.reset();
    copyright_.clear();
    recordNumber_.clear();
    reserved_ = kNewReserved;
    url_.clear();
}

void TagDoc::ReadHeader(ipstream& is, std::uint16_t version)
{
    if (version == kShortReservedVersion)
        reserved_ = is.readU16();
    else if (version > 1)
        reserved_ = is.readI32();
    if (version >= kFirstVersionWithHeader) {
        databaseIndex_ = is.readU16();
        if (is.fail())
            throw XStreamError("stored record ends inside its header");
        date_ = is.readObjectPtrAs<DateTime>();
        ReadStreamStringInto(is, accession_);
    }
    if (version >= kFirstVersionWithURL)
        ReadStreamStringInto(is, url_);
    if (version >= kFirstVersionWithCopyright) {
        ReadStreamStringInto(is, copyright_);
        ReadStreamStringInto(is, recordNumber_);
    }
}

void TagDoc::ReadItems(ipstream& is, std::uint16_t version)
{
    const bool wideCount = version < kFirstVersionWithHeader;
    const std::uint32_t count = ReadCheckedCount(is, kMinItemPointerBytes, "record", wideCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A pointer to an object of another class is read whole and left out: the record's
        // other items stay.
        std::unique_ptr<Streamable> stored = is.readObjectPtr();
        auto* isItem = dynamic_cast<TagItem*>(stored.get());
        if (!isItem)
            continue;
        (void)stored.release();
        std::unique_ptr<TagItem> item(isItem);
        if (version < kFirstVersionWithHeader)
            TakeOldHeaderItem(std::move(item));
        else
            items_.push_back(std::move(item));
    }
}

void TagDoc::TakeOldHeaderItem(std::unique_ptr<TagItem> item)
{
    if (HasTag(*item, kOldDateTag)) {
        // The record date when the text is one; a text that is no date gives no date, as the
        // analysis leaves a record whose date cannot be read.
        auto date = std::make_unique<DateTime>();
        date->SetDateFrom(nullptr);
        const char* text = item->GetString();
        if (date->ParseDateText(std::string_view(text ? text : "")))
            SetDate(std::move(date));
        return;
    }
    if (HasTag(*item, kOldAccessionTag))
        SetAccession(item->GetString());
    items_.push_back(std::move(item));
}
