/*
 * Pins the rules of a single TagItem: which type it takes, what its setters and copies do to that
 * type, and which bytes are stored for it. The constructors derive the type from the value given,
 * setters mostly leave it alone, and copying derives it afresh, so the same values can end up
 * under different types. The storage tests compare hand-built bytes with StoreBody and send items
 * through RoundTrip, which writes with StorePtr and reads with LoadPtr. The limits of the 16-bit
 * integer field are tested from both sides.
 */
#include "records/document/tagitem.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Items only compare image pointers, so any address stands for an image object.
ImageReference* FakeImage()
{
    // Static, so each call returns the same address and tests can compare against a second call.
    // The alignment makes the address suitable for the cast; the object behind it must never be
    // accessed, since none exists.
    alignas(std::max_align_t) static char storage[16];
    return reinterpret_cast<ImageReference*>(storage);
}

// Gives a text of one paragraph, which the stored form test below counts on.
std::unique_ptr<TagItemText> TextOf(const char* line)
{
    auto text = std::make_unique<TagItemText>();
    text->AddText(line);
    return text;
}

// Gives a list with the single pair "Main" and the value passed in.
std::unique_ptr<TagItemClassList> ClassesOf(const char* main)
{
    auto list = std::make_unique<TagItemClassList>();
    list->Add({"Main", main});
    return list;
}

std::unique_ptr<TagItem> RoundTrip(const TagItem& item)
{
    return LoadPtr<TagItem>(StorePtr(&item));
}

} // namespace

// The type follows the value: a string that is not null, even an empty one, a text, a class list
// or a nonzero integer gives its own type. With no value the item is a text item, so null pointers
// and the integer 0 all end there.
TEST(TagItem, ConstructorsFollowTheTypeRule)
{
    struct Case {
        const char* name;
        TagItem item;
        int type;
    };
    // The casts and typed null pointers choose the constructor, since a bare nullptr would fit
    // several. The literal 0 goes to the int constructor, an exact match that wins over conversion
    // to a null pointer. -1 is a value like any other nonzero integer.
    const Case cases[] = {
        {"string", TagItem("TI", "Title"), TagItem::kTypeString},
        {"empty string", TagItem("TI", ""), TagItem::kTypeString},
        {"null string", TagItem("TI", static_cast<const char*>(nullptr)), TagItem::kTypeText},
        {"text", TagItem("AB", TextOf("x")), TagItem::kTypeText},
        {"null text", TagItem("AB", std::unique_ptr<TagItemText>()), TagItem::kTypeText},
        {"class list", TagItem("IC", ClassesOf("A01B")), TagItem::kTypeClassList},
        {"null class list", TagItem("IC", std::unique_ptr<TagItemClassList>()),
         TagItem::kTypeText},
        {"integer", TagItem("IMG", 7), TagItem::kTypeInt},
        {"integer -1", TagItem("IMG", TagItem::kImageNotLoaded), TagItem::kTypeInt},
        {"integer 0", TagItem("IMG", 0), TagItem::kTypeText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.GetType(), c.type) << c.name;
}

// Null means no string and gives a text item; "" is a string that happens to be empty and gives a
// string item.
TEST(TagItem, NullStringIsKeptApartFromEmptyString)
{
    const TagItem none("TI", static_cast<const char*>(nullptr));
    const TagItem empty("TI", "");
    const TagItem movedEmpty("TI", std::string());
    EXPECT_EQ(none.GetString(), nullptr);
    EXPECT_EQ(none.GetType(), TagItem::kTypeText);
    ASSERT_NE(empty.GetString(), nullptr);
    EXPECT_STREQ(empty.GetString(), "");
    // A text handed over is a string item like a copied one, even when empty.
    ASSERT_NE(movedEmpty.GetString(), nullptr);
    EXPECT_EQ(movedEmpty.GetType(), TagItem::kTypeString);
}

TEST(TagItem, SettersKeepTheType)
{
    // Built without a value, so it starts as a text item; the three setters after it then supply
    // values that would have given other types at construction.
    TagItem item("AB", static_cast<const char*>(nullptr));
    item.SetString("now a string");
    item.SetInt(5);
    item.SetClassList(ClassesOf("A01B"));
    item.SetTag("XY");
    EXPECT_EQ(item.GetType(), TagItem::kTypeText);
    EXPECT_STREQ(item.GetTag(), "XY");
    EXPECT_STREQ(item.GetString(), "now a string");
    EXPECT_EQ(item.GetInt(), 5);

    TagItem string("TI", "a");
    // Clearing the string does not undo the type either: the item stays a string item without a
    // string, even after a text is set.
    string.SetString(nullptr);
    string.SetText(TextOf("b"));
    EXPECT_EQ(string.GetType(), TagItem::kTypeString);
    EXPECT_EQ(string.GetString(), nullptr);
}

// The exception to the rule that setters keep the type. SetImage makes an image item, and SetInt
// turns that into an integer item and lets go of the image.
TEST(TagItem, ImageItemBecomesIntegerItemOnSetInt)
{
    TagItem item("IMG", TagItem::kImageNotLoaded);
    item.SetString("picture1.tif");
    item.SetImage(FakeImage());
    EXPECT_EQ(item.GetType(), TagItem::kTypeImage);
    // Works because FakeImage returns the same address on each call.
    EXPECT_EQ(item.GetImage(), FakeImage());

    item.SetInt(12);
    EXPECT_EQ(item.GetType(), TagItem::kTypeInt);
    EXPECT_EQ(item.GetImage(), nullptr);
    EXPECT_EQ(item.GetInt(), 12);
}

// Says whether there is content to show, not whether a value is set: an integer item has none even
// with the value 3, and neither has an image item. A text or class list must also be non-empty.
TEST(TagItem, HasData)
{
    struct Case {
        const char* name;
        TagItem item;
        bool hasData;
    };
    const Case cases[] = {
        {"string", TagItem("TI", "x"), true},
        {"empty string", TagItem("TI", ""), false},
        {"text", TagItem("AB", TextOf("x")), true},
        {"empty text", TagItem("AB", std::make_unique<TagItemText>()), false},
        {"no text", TagItem("AB", static_cast<const char*>(nullptr)), false},
        {"class list", TagItem("IC", ClassesOf("A")), true},
        {"empty class list", TagItem("IC", std::make_unique<TagItemClassList>()), false},
        {"integer", TagItem("IMG", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item.HasData(), c.hasData) << c.name;

    // Built separately because no constructor takes an image; it has to be set afterwards.
    TagItem image("IMG", "picture.tif");
    image.SetImage(FakeImage());
    EXPECT_FALSE(image.HasData());
}

TEST(TagItem, CopyOwnsItsValues)
{
    auto text = std::make_unique<TagItem>("AB", TextOf("paragraph"));
    auto classes = std::make_unique<TagItem>("IC", ClassesOf("G06F"));
    const TagItem textCopy(*text);
    const TagItem classCopy(*classes);
    // Different addresses show that the copy has objects of its own.
    EXPECT_NE(textCopy.GetText(), text->GetText());
    EXPECT_NE(classCopy.GetClassList(), classes->GetClassList());
    // Destroys the originals before the copies are read, so a copy that still pointed into them
    // would not get through the checks below.
    text.reset();
    classes.reset();
    ASSERT_NE(textCopy.GetText(), nullptr);
    EXPECT_EQ(textCopy.GetText()->Paragraphs().front().text, "paragraph");
    ASSERT_NE(classCopy.GetClassList(), nullptr);
    EXPECT_EQ(classCopy.GetClassList()->Pairs().front().value, "G06F");
    EXPECT_EQ(classCopy.GetType(), TagItem::kTypeClassList);
}

// Copying chooses the type again from the values, so a copy can differ in type from its source.
// Code that needs the item unchanged has to move the pointer that owns it.
TEST(TagItem, CopyAppliesTheTypeRuleAndDropsTheImage)
{
    // The image is not taken over, and what remains is the integer 9, so the copy is an integer
    // item.
    TagItem image("IMG", 9);
    image.SetImage(FakeImage());
    const TagItem imageCopy(image);
    EXPECT_EQ(imageCopy.GetType(), TagItem::kTypeInt);
    EXPECT_EQ(imageCopy.GetImage(), nullptr);

    TagItem zero("IMG", 5);
    // The setter leaves the source an integer item with value 0. The copy sees 0, which counts as
    // no value, and becomes a text item.
    zero.SetInt(0);
    EXPECT_EQ(TagItem(zero).GetType(), TagItem::kTypeText);

    // With both a string and a nonzero integer present, the string decides the type; the integer
    // is still copied.
    TagItem both("IMG", TagItem::kImageNotLoaded);
    both.SetString("picture.png");
    const TagItem bothCopy(both);
    EXPECT_EQ(bothCopy.GetType(), TagItem::kTypeString);
    EXPECT_EQ(bothCopy.GetInt(), TagItem::kImageNotLoaded);
}

TEST(TagItem, StoredFormOfEachType)
{
    TagItem image("IMG", 3);
    image.SetImage(FakeImage());
    struct Case {
        const char* name;
        // A reference, because a copy would apply the type rule again: the image item with value 3
        // would become an integer item and the "image" case would test the wrong thing. The items
        // therefore are locals that outlive the table.
        const TagItem& item;
        StoredBytes body;
    };
    const TagItem string("TI", "Title");
    const TagItem noText("AB", static_cast<const char*>(nullptr));
    const TagItem text("AB", TextOf("p"));
    const TagItem integer("IMG", 513);
    const TagItem classes("IC", ClassesOf("A"));
    const TagItem noTag(nullptr, "x");
    // The first word is the type, 0 to 4, and decides what follows the tag. The image item stores
    // nothing after it, not even its integer 3. 513 is 0x0201, two different bytes, so a swapped
    // byte order would show. A missing tag is written as no string, not as an empty one.
    const Case cases[] = {
        {"string", string, StoredBytes().U16(0).Str("TI").Str("Title")},
        {"no text", noText, StoredBytes().U16(1).Str("AB").Null()},
        {"text", text,
         StoredBytes().U16(1).Str("AB").Ptr("TagItemText", 1).U16(1).U16(1).Str("p").End()},
        {"integer", integer, StoredBytes().U16(2).Str("IMG").U16(513)},
        {"class list", classes,
         StoredBytes().U16(3).Str("IC").Ptr("TagItemClassList", 1).U16(1).Str("Main").Str("A")
             .End()},
        {"image", image, StoredBytes().U16(4).Str("IMG")},
        {"no tag", noTag, StoredBytes().U16(0).NoStr().Str("x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreBody(c.item), c.body.bytes) << c.name;
}

TEST(TagItem, EachTypeSurvivesWriteAndRead)
{
    const TagItem string("TI", "Title");
    const auto s = RoundTrip(string);
    EXPECT_EQ(s->GetType(), TagItem::kTypeString);
    EXPECT_STREQ(s->GetTag(), "TI");
    EXPECT_STREQ(s->GetString(), "Title");

    const auto noText = RoundTrip(TagItem("AB", static_cast<const char*>(nullptr)));
    EXPECT_EQ(noText->GetType(), TagItem::kTypeText);
    // A missing text must come back as missing and not as an empty text object.
    EXPECT_EQ(noText->GetText(), nullptr);
    EXPECT_FALSE(noText->HasData());

    const auto text = RoundTrip(TagItem("AB", TextOf("p")));
    ASSERT_NE(text->GetText(), nullptr);
    // Compares the contents, since the text read back is a different object.
    EXPECT_EQ(*text->GetText(), *TextOf("p"));

    const auto classes = RoundTrip(TagItem("IC", ClassesOf("A01B")));
    EXPECT_EQ(classes->GetType(), TagItem::kTypeClassList);
    ASSERT_NE(classes->GetClassList(), nullptr);
    EXPECT_EQ(*classes->GetClassList(), *ClassesOf("A01B"));

    // The cast chooses the string constructor; SetImage then gives the item its type.
    TagItem image("IMG", static_cast<const char*>(nullptr));
    image.SetImage(FakeImage());
    const auto readImage = RoundTrip(image);
    EXPECT_EQ(readImage->GetType(), TagItem::kTypeImage);
    // The type survives but the image does not: nothing in the stored item refers to it.
    EXPECT_EQ(readImage->GetImage(), nullptr);
}

TEST(TagItem, StoredIntegersThatFitReadBackUnchanged)
{
    // 4464 is 70000 cut to 16 bits (70000 - 65536), a value that must be accepted when it is
    // meant. 65534 is the largest that fits, as 65535 stands for -1.
    for (int value : {1, 255, 4464, 65534}) {
        const auto read = RoundTrip(TagItem("IMG", value));
        EXPECT_EQ(read->GetType(), TagItem::kTypeInt) << value;
        EXPECT_EQ(read->GetInt(), value);
    }
    TagItem zero("IMG", 8);
    // The constructor would make a text item of 0, so the zero is set afterwards. The stored type
    // word is 2, and the reader keeps that type instead of deriving it from the value.
    zero.SetInt(0);
    const auto read = RoundTrip(zero);
    EXPECT_EQ(read->GetType(), TagItem::kTypeInt);
    EXPECT_EQ(read->GetInt(), 0);
}

// -1 is stored as 0xFFFF and has to be turned back into -1; read as a plain unsigned number it
// would look like image 65535.
TEST(TagItem, NotLoadedNeverReadsBackAsAnImageNumber)
{
    const TagItem notLoaded("IMG", TagItem::kImageNotLoaded);
    EXPECT_EQ(StoreBody(notLoaded), StoredBytes().U16(2).Str("IMG").U16(0xFFFF).bytes);
    EXPECT_EQ(RoundTrip(notLoaded)->GetInt(), TagItem::kImageNotLoaded);

    // Earlier writers stored -1 in the same form.
    StoredBytes stored;
    stored.Ptr("TagItem", 3).U16(2).Str("IMG").U16(0xFFFF).End();
    EXPECT_EQ(LoadPtr<TagItem>(stored.bytes)->GetInt(), TagItem::kImageNotLoaded);
}

TEST(TagItem, IntegersThatDoNotFitAreRefusedAtWrite)
{
    // Cut to 16 bits, these would read back as other numbers: 65536 as 0, 70000 as 4464, -2 as
    // 65534. 65535 would fit but would come back as -1.
    for (int value : {65535, 65536, 70000, -2, -70000}) {
        TagItem item("IMG", value);
        std::ostringstream out;
        opstream os(out);
        EXPECT_THROW(os.writeObjectPtr(&item), XStreamError) << value;
        // The stream is left in the failed state too, so code that checks the stream after
        // catching the error still learns that the output is unusable.
        EXPECT_TRUE(os.fail()) << value;
    }
}

// The range check concerns integer items alone. A string item writes its tag and string, so 70000
// raises nothing and the item read back has the integer 0.
TEST(TagItem, IntegersOfOtherTypesAreNotStored)
{
    TagItem item("TI", "text");
    item.SetInt(70000);
    const auto read = RoundTrip(item);
    EXPECT_EQ(read->GetType(), TagItem::kTypeString);
    EXPECT_EQ(read->GetInt(), 0);
}

TEST(TagItem, ReadsOlderVersions)
{
    struct Case {
        const char* name;
        StoredBytes bytes;
        int type;
        const char* tag;
        const char* string;
    };
    // Version 1 has no type word and always gives a string item. A string stored as none becomes
    // "" there, and a tag stored as none becomes "", so a null tag does not survive storing as
    // null.
    const Case cases[] = {
        {"version 1: tag and string", StoredBytes().Ptr("TagItem", 1).Str("TI").Str("T").End(),
         TagItem::kTypeString, "TI", "T"},
        {"version 1: string stored as none",
         StoredBytes().Ptr("TagItem", 1).Str("TI").NoStr().End(), TagItem::kTypeString, "TI", ""},
        {"version 2: same layout as 3",
         StoredBytes().Ptr("TagItem", 2).U16(0).Str("AN").Str("123").End(), TagItem::kTypeString,
         "AN", "123"},
        {"tag stored as none", StoredBytes().Ptr("TagItem", 3).U16(4).NoStr().End(),
         TagItem::kTypeImage, "", nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TagItem> item;
        // The item is declared outside the assertion because it is still needed after it.
        ASSERT_NO_THROW(item = LoadPtr<TagItem>(c.bytes.bytes)) << c.name;
        EXPECT_EQ(item->GetType(), c.type) << c.name;
        EXPECT_STREQ(item->GetTag(), c.tag) << c.name;
        if (c.string) {
            EXPECT_STREQ(item->GetString(), c.string) << c.name;
        } else {
            EXPECT_EQ(item->GetString(), nullptr) << c.name;
        }
    }
}

TEST(TagItem, UnknownVersionsAndTypesRaiseStreamErrors)
{
    // Versions just outside 1 to 3 and a type just above 4. The last case raises because the
    // pointer lies inside the item's own body; a record that meets a foreign object among its
    // items skips it instead.
    const StoredBytes cases[] = {
        StoredBytes().Ptr("TagItem", 0).Str("TI").Str("T").End(),
        StoredBytes().Ptr("TagItem", 4).U16(0).Str("TI").Str("T").End(),
        StoredBytes().Ptr("TagItem", 3).U16(5).Str("TI").End(),
        // a text item whose text pointer holds a class list
        StoredBytes().Ptr("TagItem", 3).U16(1).Str("AB").Ptr("TagItemClassList", 1).U16(0)
            .End().End(),
    };
    for (const StoredBytes& c : cases)
        EXPECT_THROW(LoadPtr<TagItem>(c.bytes), XStreamError);
}

TEST(TagItem, PointerReaderYieldsNullForOtherClasses)
{
    // The reader creates objects by class name, so TagItemText has to be registered before its
    // bytes can be read and discarded.
    RegisterRecordStreamables();
    const TagItemText text;
    for (const std::string& bytes : {StorePtr(&text), StoredBytes().Null().bytes}) {
        std::istringstream in(bytes);
        ipstream is(in);
        // Holds an item beforehand, so the null afterwards shows that the read replaced it.
        std::unique_ptr<TagItem> item = std::make_unique<TagItem>("X", "y");
        is >> item;
        EXPECT_EQ(item, nullptr);
        // The unwanted object must be read to its end, or whatever follows it in a stream would be
        // read from the wrong place.
        EXPECT_EQ(is.remaining(), 0u);
    }
}
