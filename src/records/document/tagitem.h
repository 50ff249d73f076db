#pragma once
// TagItem: one field of an analysed record: a tag (such as "PI", "TI", "AN"; compared
// case-sensitively) and one value, whose kind is the item's type:
//
//   0  string        the string value
//   1  paragraphs    a TagItemText
//   2  integer       the chart image number of the record's picture; -1 while the picture is
//                    not loaded yet, its file then being named by the string value
//   3  class list    a TagItemClassList
//   4  image object  an ImageReference attached by an image step, not owned by the item
//
// Type rule, applied by every constructor: a string value gives type 0; else a non-zero
// integer type 2; else a class list type 3; else type 1. Setters keep the type, except
// SetImage (type 4) and SetInt on a type-4 item (type 2, image dropped).
//
// Stored as the persistent object "TagItem", class version 3: the type (16 bits), the tag
// (stream string), then by type the string (stream string), the text (TagItemText object
// pointer), the integer (unsigned 16 bits), the class list (TagItemClassList object pointer)
// or nothing. Version 1 held no type word (every item was a string item); version 2 has the
// layout of version 3. A tag or string stored as none reads back as an empty text.
//
// The stored integer has 16 bits, while the integer is an int. Earlier writers stored -1 as
// 0xFFFF and wrapped values above 65535, so stored image numbers could turn into other ones.
// Here only -1 to 65534 are stored: -1 as 0xFFFF, which reads back as -1 ("not loaded"; no
// chart holds 65,535 images, so 0xFFFF in an earlier file meant -1 too); any other value is
// refused when written (XStreamError) instead of being stored as a different number.

#include "platform/pstream.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ImageReference;

class TagItem : public Streamable {
public:
    static constexpr const char* kStreamableName = "TagItem";

    struct Streamer {
        static constexpr std::uint16_t ClassVersion = 3;
        // An item without tag or value, for the reader to fill.
        static std::unique_ptr<Streamable> Build();
    };

    static constexpr int kTypeString = 0;
    static constexpr int kTypeText = 1;
    static constexpr int kTypeInt = 2;
    static constexpr int kTypeClassList = 3;
    static constexpr int kTypeImage = 4;

    // The integer of an image item whose picture is not loaded yet.
    static constexpr int kImageNotLoaded = -1;
    // The integers a stored item can hold: kImageNotLoaded and 0 to kMaxStoredInt.
    static constexpr int kMaxStoredInt = 0xFFFE;

    // A null tag makes an item without tag; a null string a type-1 item without text.
    TagItem(const char* tag, const char* string);
    // A string item that takes the text over instead of copying it (the analysis adds every
    // field this way).
    TagItem(const char* tag, std::string&& string);
    TagItem(const char* tag, std::unique_ptr<TagItemText> text);
    TagItem(const char* tag, std::unique_ptr<TagItemClassList> classList);
    // Type 2, or type 1 for the value 0.
    TagItem(const char* tag, int value);
    // Copies tag, string and integer, and gives the copy its own copies of the text and the
    // class list, never the image object; the type follows the type rule.
    TagItem(const TagItem& other);
    TagItem& operator=(const TagItem&) = delete;
    ~TagItem() override;

    const char* GetTag() const { return tag_ ? tag_->c_str() : nullptr; }
    int GetType() const { return type_; }
    const char* GetString() const { return string_ ? string_->c_str() : nullptr; }
    TagItemText* GetText() { return text_.get(); }
    const TagItemText* GetText() const { return text_.get(); }
    int GetInt() const { return integer_; }
    TagItemClassList* GetClassList() { return classList_.get(); }
    const TagItemClassList* GetClassList() const { return classList_.get(); }
    ImageReference* GetImage() const { return image_; }

    // Replaces the tag with a copy (null: no tag).
    void SetTag(const char* tag);
    // Replaces the string value with a copy, or clears it (null); the type is kept.
    void SetString(const char* string);
    // Replaces the text; the type is kept.
    void SetText(std::unique_ptr<TagItemText> text);
    // Sets the integer; a type-4 item becomes type 2 and drops its image object.
    void SetInt(int value);
    // Replaces the class list; the type is kept.
    void SetClassList(std::unique_ptr<TagItemClassList> classList);
    // Attaches the image object (never deleted by the item) and makes the item type 4.
    void SetImage(ImageReference* image);

    // Whether the record text shows the item: a non-empty string (type 0), at least one
    // paragraph (type 1) or at least one pair (type 3). Types 2 and 4 never have data.
    bool HasData() const;

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return Streamer::ClassVersion; }
    // Raises XStreamError for a type-2 integer outside -1 to 65534 and for a value that
    // cannot be stored.
    void Write(opstream& os) const override;
    // Reads stored versions 1 to 3 into an item without value; raises XStreamError for other
    // versions, an unknown type and corrupt or truncated input. The type is the stored one.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    TagItem() = default;
    void Init(const char* tag, const char* string, std::unique_ptr<TagItemText> text, int value,
              std::unique_ptr<TagItemClassList> classList);
    void ApplyTypeRule();

    ImageReference* image_ = nullptr; // not owned; only meaningful in type 4
    int type_ = kTypeText;
    std::optional<std::string> tag_;
    std::optional<std::string> string_;
    std::unique_ptr<TagItemText> text_;
    int integer_ = 0;
    std::unique_ptr<TagItemClassList> classList_;
};

// An item as an object pointer: null, or the item.
opstream& operator<<(opstream& os, const TagItem* item);
// Null when the stream holds a null pointer or an object of another class; raises
// XStreamError for corrupt input.
ipstream& operator>>(ipstream& is, std::unique_ptr<TagItem>& item);
