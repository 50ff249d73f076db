/*
 * Holds one tagged value of a record and stores it by its type. The constructors pass their values
 * through Init or set them directly, and ApplyTypeRule then derives the type from what is present.
 * Later setters bypass that rule, so an item can hold several values at once, or lack the one its
 * type names. Write and Read use the type to choose the single value that goes to or comes from
 * the stream.
 */
#include "records/document/tagitem.h"

#include "records/document/storedfields.h"
#include "records/text/streamstring.h"

#include <utility>

namespace {

constexpr std::uint16_t kOldestVersion = 1;
constexpr std::uint16_t kFirstVersionWithType = 2;
constexpr std::uint16_t kStoredNotLoaded = 0xFFFF;

// Keeps null apart from an empty text: null gives no value, "" gives a value of length 0.
std::optional<std::string> CopyText(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

std::unique_ptr<Streamable> TagItem::Streamer::Build()
{
    // std::make_unique cannot reach the private default constructor, hence the plain new.
    return std::unique_ptr<Streamable>(new TagItem());
}

TagItem::TagItem(const char* tag, const char* string)
{
    Init(tag, string, nullptr, 0, nullptr);
}

TagItem::TagItem(const char* tag, std::string&& string)
{
    Init(tag, nullptr, nullptr, 0, nullptr);
    string_ = std::move(string);
    // Init ran while string_ was still unset and chose type 1, so the rule must run again to give
    // type 0.
    ApplyTypeRule();
}

TagItem::TagItem(const char* tag, std::unique_ptr<TagItemText> text)
{
    Init(tag, nullptr, std::move(text), 0, nullptr);
}

TagItem::TagItem(const char* tag, std::unique_ptr<TagItemClassList> classList)
{
    Init(tag, nullptr, nullptr, 0, std::move(classList));
}

TagItem::TagItem(const char* tag, int value)
{
    Init(tag, nullptr, nullptr, value, nullptr);
}

TagItem::TagItem(const TagItem& other)
    : Streamable(other), tag_(other.tag_), string_(other.string_),
      text_(other.text_ ? std::make_unique<TagItemText>(*other.text_) : nullptr),
      integer_(other.integer_),
      classList_(other.classList_ ? std::make_unique<TagItemClassList>(*other.classList_)
                                  : nullptr)
{
    // image_ stays null in the copy, so type 4 cannot be carried over. A type-4 item with integer
    // 5 and no string, for example, is copied as type 2.
    ApplyTypeRule();
}

TagItem::~TagItem() = default;

void TagItem::Init(const char* tag, const char* string, std::unique_ptr<TagItemText> text,
                   int value, std::unique_ptr<TagItemClassList> classList)
{
    tag_ = CopyText(tag);
    string_ = CopyText(string);
    text_ = std::move(text);
    integer_ = value;
    classList_ = std::move(classList);
    ApplyTypeRule();
}

void TagItem::ApplyTypeRule()
{
    // The first match wins: a string together with integer -1 gives type 0. An item that needs
    // type 2 and a string is built from the integer first and then given its string with
    // SetString, which keeps the type.
    if (string_)
        type_ = kTypeString;
    else if (integer_ != 0)
        type_ = kTypeInt;
    else if (classList_)
        type_ = kTypeClassList;
    else
        type_ = kTypeText;
}

void TagItem::SetTag(const char* tag) { tag_ = CopyText(tag); }

void TagItem::SetString(const char* string) { string_ = CopyText(string); }

void TagItem::SetText(std::unique_ptr<TagItemText> text) { text_ = std::move(text); }

void TagItem::SetInt(int value)
{
    integer_ = value;
    // Without this the item would stay type 4, and Write would leave out the new integer.
    if (type_ == kTypeImage) {
        type_ = kTypeInt;
        image_ = nullptr;
    }
}

void TagItem::SetClassList(std::unique_ptr<TagItemClassList> classList)
{
    classList_ = std::move(classList);
}

void TagItem::SetImage(ImageReference* image)
{
    // The other values stay in place behind the image; only the type changes.
    image_ = image;
    type_ = kTypeImage;
}

bool TagItem::HasData() const
{
    switch (type_) {
    case kTypeString:
        // The string can be missing in a type-0 item, since SetString(nullptr) keeps the type.
        return string_ && !string_->empty();
    case kTypeText:
        return text_ && !text_->Paragraphs().empty();
    case kTypeClassList:
        return classList_ && !classList_->Pairs().empty();
    default:
        return false;
    }
}

void TagItem::Write(opstream& os) const
{
    // The type goes first because Read needs it to know which value follows the tag.
    os.writeU16(static_cast<std::uint16_t>(type_));
    WriteStreamString(os, GetTag());
    switch (type_) {
    case kTypeString:
        WriteStreamString(os, GetString());
        break;
    case kTypeText:
        os.writeObjectPtr(text_.get());
        break;
    case kTypeInt:
        if (integer_ == kImageNotLoaded)
            os.writeU16(kStoredNotLoaded);
        else if (integer_ >= 0 && integer_ <= kMaxStoredInt)
            os.writeU16(static_cast<std::uint16_t>(integer_));
        else {
            // Type and tag are already written here, so the stream is marked as failed before the
            // throw.
            os.setFail();
            throw XStreamError("cannot store image number " + std::to_string(integer_)
                               + " of item " + (tag_ ? *tag_ : std::string()));
        }
        break;
    case kTypeClassList:
        os.writeObjectPtr(classList_.get());
        break;
    default: // an image object is not stored: the chart stores the image itself
        break;
    }
}

void TagItem::Read(ipstream& is, std::uint16_t version)
{
    CheckStoredVersion(version, kOldestVersion, Streamer::ClassVersion, kStreamableName);
    // Only the value named by the stored type is filled below, so every other one is reset first.
    image_ = nullptr;
    string_.reset();
    text_.reset();
    integer_ = 0;
    classList_.reset();
    type_ = version >= kFirstVersionWithType ? is.readU16() : kTypeString;
    // Tested before the range check, so that truncated input is not reported as an unknown type.
    if (is.fail())
        throw XStreamError("stored item ends inside its type");
    if (type_ < kTypeString || type_ > kTypeImage)
        throw XStreamError("unknown stored item type " + std::to_string(type_));
    // Gives the reader a string to fill; a tag that has been read is therefore never null.
    tag_.emplace();
    ReadStreamStringInto(is, *tag_);
    switch (type_) {
    case kTypeString:
        string_.emplace();
        ReadStreamStringInto(is, *string_);
        break;
    case kTypeText:
        text_ = is.readObjectPtrAs<TagItemText>();
        break;
    case kTypeInt: {
        const std::uint16_t stored = is.readU16();
        // 0xFFFF becomes -1, while 65534 stays 65534. A stored 0 keeps type 2, as the type rule is
        // not applied after reading.
        integer_ = stored == kStoredNotLoaded ? kImageNotLoaded : stored;
        break;
    }
    case kTypeClassList:
        classList_ = is.readObjectPtrAs<TagItemClassList>();
        break;
    // Type 4 has no stored value: the item keeps that type with a null image until SetImage is
    // called.
    default:
        break;
    }
}

opstream& operator<<(opstream& os, const TagItem* item)
{
    os.writeObjectPtr(item);
    return os;
}

ipstream& operator>>(ipstream& is, std::unique_ptr<TagItem>& item)
{
    std::unique_ptr<Streamable> obj = is.readObjectPtr();
    // An object of another class leaves item null and is deleted with obj.
    item.reset(dynamic_cast<TagItem*>(obj.get()));
    if (item)
        obj.release();
    return is;
}
