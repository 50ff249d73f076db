/*
 * Checks the two objects a chart cell is built from, text entries and pictures, together with the
 * entry list, mostly by storing one, reading it into a second object and comparing the two. The
 * target usually starts with other values, so a match has to come from the stream. Alongside the
 * values, the tests follow the modified flag, which a new entry carries and a clean read clears,
 * and the reported stream sizes, which must never fall below the bytes really written. Hand-built
 * bytes cover older versions, absent texts and oversized counts.
 */
#include "chart/cells/cellentry.h"

#include "cellbytes.h"
#include "chartmodeltesting.h"

namespace {

class CellEntryTest : public ChartModelTest {};

// Demands that the read uses up the bytes exactly, so a reader that stops early fails here even if
// the list looks right. The ASSERT macros leave this helper alone; the calling test carries on
// after a failure.
void ReadList(const std::string& bytes, CellEntryList& list)
{
    std::istringstream in(bytes);
    ipstream is(in);
    list.Read(is);
    ASSERT_FALSE(is.fail());
    ASSERT_EQ(is.remaining(), 0u);
}

TEST_F(CellEntryTest, NewEntriesAreModifiedAndReadEntriesAreNot)
{
    CellEntry entry("text", 3);
    EXPECT_TRUE(entry.IsModified());
    EXPECT_EQ(entry.GetJustify(), 0);
    CellEntry back(nullptr, 0);
    LoadObject(StoreObject(entry), back);
    EXPECT_FALSE(back.IsModified());
    EXPECT_STREQ(back.GetText(), "text");
    EXPECT_EQ(back.GetFont(), 3);
}

TEST_F(CellEntryTest, RoundTripOfVersion2)
{
    struct Case {
        const char* name;
        const char* text;
        int font;
        int justify;
    };
    // The cases keep bare pointers into this string and the next, so both must outlive the array.
    // The second has 70000 characters, more than a 16-bit length can express.
    const std::string lines = "first\r\nsecond\r\nthird";
    const std::string longText(70000, 'x');
    const Case cases[] = {
        {"plain", "Aspirin", 1, 0},
        {"bold centred", "Title", 0, 1},
        {"right, high font", "9", 300, 2},
        {"empty text", "", 1, 0},
        {"several lines", lines.c_str(), 1, 0},
        {"long form text", longText.c_str(), 2, 0},
        {"largest font index", "x", 65535, 2},
    };
    for (const Case& c : cases) {
        CellEntry entry(c.text, c.font);
        entry.SetJustify(c.justify);
        CellEntry back(nullptr, 0);
        LoadObject(StoreObject(entry), back);
        EXPECT_STREQ(back.GetText(), c.text) << c.name;
        EXPECT_EQ(back.GetFont(), c.font) << c.name;
        EXPECT_EQ(back.GetJustify(), c.justify) << c.name;
        EXPECT_FALSE(back.IsModified()) << c.name;
        EXPECT_FALSE(back.HasOlderStoredForm()) << c.name;
        // The reported size is an upper bound, not an exact figure: with the list's overhead per
        // entry added, it must cover the stored bytes and two more.
        EXPECT_GE(back.GetStreamSize() + CellEntryList::kEntryPositionOverhead,
                  static_cast<int>(StoreObject(entry).size()) + 2)
            << c.name;
    }
}

TEST_F(CellEntryTest, Version1HasNoJustification)
{
    CellEntry back(nullptr, 0);
    // A stale value set on purpose: version 1 stores no justification, so the 0 below proves that
    // the read resets the member instead of leaving it alone.
    back.SetJustify(2);
    LoadObject(OldEntry(1, std::string("old"), 4).bytes, back);
    EXPECT_STREQ(back.GetText(), "old");
    EXPECT_EQ(back.GetFont(), 4);
    EXPECT_EQ(back.GetJustify(), 0);
    EXPECT_FALSE(back.IsModified());
    EXPECT_TRUE(back.HasOlderStoredForm());
}

TEST_F(CellEntryTest, AnAbsentStoredTextIsRepairedAsEmptyAndModified)
{
    for (std::uint16_t v : {1, 2}) {
        CellEntry back("before", 0);
        LoadObject(OldEntry(v, std::nullopt, 1).bytes, back);
        ASSERT_NE(back.GetText(), nullptr);
        EXPECT_STREQ(back.GetText(), "");
        // The empty text differs from what was stored, so the entry counts as changed although it
        // has just been read.
        EXPECT_TRUE(back.IsModified());
    }
}

TEST_F(CellEntryTest, Setters)
{
    CellEntry entry("Text", 1);
    // The constructor sets the flag, so it is cleared first; otherwise the next checks could not
    // tell whether a setter raised it.
    entry.SetModified(false);
    EXPECT_FALSE(entry.SetText("Text"));
    EXPECT_FALSE(entry.IsModified());
    // The comparison is case-sensitive: "Text" to "text" is a change. A setter returns whether the
    // value differed and raises the flag just in that case.
    EXPECT_TRUE(entry.SetText("text"));
    EXPECT_TRUE(entry.IsModified());
    EXPECT_FALSE(entry.SetText("text"));
    EXPECT_TRUE(entry.IsModified()); // a pending flag stays
    EXPECT_FALSE(entry.SetFont(1));
    EXPECT_TRUE(entry.IsModified());
    entry.SetModified(false);
    EXPECT_TRUE(entry.SetFont(2));
    EXPECT_TRUE(entry.IsModified());
    entry.SetModified(false);
    EXPECT_FALSE(entry.SetJustify(0));
    EXPECT_FALSE(entry.IsModified());
    EXPECT_TRUE(entry.SetJustify(1));
    EXPECT_TRUE(entry.IsModified());
    EXPECT_TRUE(entry.SetText(nullptr));
    EXPECT_EQ(entry.GetText(), nullptr);
    EXPECT_EQ(entry.GetTextLength(), 0);
    EXPECT_TRUE(entry.SetText(nullptr)); // no text present: always a change
    // An entry without text reports 23 bytes and each character adds one, so "abcd" gives 23 + 4 =
    // 27.
    EXPECT_EQ(entry.GetStreamSize(), 23);
    entry.SetText("abcd");
    EXPECT_EQ(entry.GetStreamSize(), 27);
}

TEST_F(CellEntryTest, EntryListRoundTripAndFlags)
{
    for (int count : {0, 1, 3}) {
        CellEntryList list;
        // Entry 1 gets font -5, which AddEntry turns into 1. The replacement happens before
        // storing, so the stored list holds the corrected index.
        for (int i = 0; i < count; ++i)
            list.AddEntry(("entry " + std::to_string(i)).c_str(), i == 1 ? -5 : i);
        if (count > 1) {
            EXPECT_EQ(list.GetEntry(1)->GetFont(), 1); // negative font index became 1
        }
        const std::string bytes = StoredBy([&](opstream& os) { list.Write(os); });
        CellEntryList back;
        ReadList(bytes, back);
        ASSERT_EQ(back.Count(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_STREQ(back.GetEntry(i)->GetText(), list.GetEntry(i)->GetText());
            EXPECT_EQ(back.GetEntry(i)->GetFont(), list.GetEntry(i)->GetFont());
        }
        EXPECT_FALSE(back.IsModified());
        // Indexes outside the list, one past the end or negative, give null instead of failing.
        // With a count of 0 this covers index 0 as well.
        EXPECT_EQ(back.GetEntry(count), nullptr);
        EXPECT_EQ(back.GetEntry(-1), nullptr);
        EXPECT_GE(list.GetStreamSize(), static_cast<int>(bytes.size()));
    }
    CellEntryList list;
    list.AddEntry("a", 0);
    EXPECT_TRUE(list.IsModified());
    list.ClearModified();
    EXPECT_FALSE(list.IsModified());
    // The 24 is the entry itself, 23 bytes plus one for "a"; the remaining four are added by the
    // list.
    EXPECT_EQ(list.GetStreamSize(), 2 + 24 + 2);
}

TEST_F(CellEntryTest, EntryListOfOldEntriesAndUncheckedPositions)
{
    StoredBytes bytes;
    // In the stored list a count comes first, then a 16-bit position before each entry. The
    // positions 7 and 0 fit no sensible order, yet both entries load in stream order.
    bytes.U16(2).U16(7).Append(OldEntry(1, std::string("one"), 0)).U16(0).Append(
        OldEntry(2, std::string("two"), 1, 2));
    CellEntryList list;
    ReadList(bytes.bytes, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_STREQ(list.GetEntry(0)->GetText(), "one");
    EXPECT_EQ(list.GetEntry(1)->GetJustify(), 2);
    // One old entry is enough to mark the whole list: the second is already version 2.
    EXPECT_TRUE(list.HasOlderStoredForm());
}

TEST_F(CellEntryTest, AHugeStoredCountIsRefusedBeforeAnythingIsMade)
{
    StoredBytes bytes;
    // The count claims 65535 entries while the bytes hold one. The read has to throw and leave the
    // list empty, not partly filled.
    bytes.U16(0xFFFF).U16(1).Append(OldEntry(2, std::string("x"), 0));
    CellEntryList list;
    std::istringstream in(bytes.bytes);
    ipstream is(in);
    EXPECT_THROW(list.Read(is), XStreamError);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CellEntryTest, HostileBytes)
{
    CellEntry entry("Hostile text", 2);
    entry.SetJustify(1);
    // The trailing null and 0 are the arguments CellEntry's constructor needs, since it is not
    // built here without any.
    EXPECT_GT(RunHostileObjectReads<CellEntry>(StoreObject(entry), nullptr, 0), 0);
    RunHostileObjectReads<CellEntry>(OldEntry(1, std::string("v1"), 1).bytes, nullptr, 0);
    CellEntryList list;
    list.AddEntry("a", 0);
    list.AddEntry("bc", 1);
    const std::string bytes = StoredBy([&](opstream& os) { list.Write(os); });
    RunHostileReads(bytes, [](ipstream& is) {
        CellEntryList back;
        back.Read(is);
    });
}

// --- Pictures ---

TEST_F(CellEntryTest, PictureRoundTrip)
{
    for (int number : {0, 1, 3, 65535}) {
        CellImage picture;
        picture.SetImageNumber(number);
        // SetImageNumber leaves the flag alone, so it is raised by hand to show that the flag does
        // not travel with the stored picture.
        picture.SetModified(true);
        CellImage back;
        LoadObject(StoreObject(picture), back);
        EXPECT_EQ(back.GetImageNumber(), number);
        // Just the number is stored; the image pointer stays null until an image is attached
        // separately.
        EXPECT_EQ(back.GetImage(), nullptr);
        EXPECT_FALSE(back.IsModified());
        EXPECT_GE(picture.GetStreamSize(), static_cast<int>(StoreObject(picture).size()));
    }
    CellImage picture;
    RunHostileObjectReads<CellImage>(StoreObject(picture));
}

TEST_F(CellEntryTest, PictureScaledHeight)
{
    FakeChartHost host;
    ImageReference* image = host.AddImage(384, 192);
    int size[2];
    image->GetSize(size);
    ASSERT_EQ(size[0], 384);
    CellImage picture;
    EXPECT_EQ(picture.GetScaledHeight(100), 0);
    picture.SetImage(image);
    // Height follows the width in proportion: 192 * 96 / 384 = 48. A width of 1000 exceeds the
    // image's own 384, and the height stops at 192, so images are never enlarged. Without an image
    // the result is 0.
    EXPECT_EQ(picture.GetScaledHeight(96), 48);
    EXPECT_EQ(picture.GetScaledHeight(100), 50);
    EXPECT_EQ(picture.GetScaledHeight(384), 192);
    EXPECT_EQ(picture.GetScaledHeight(1000), 192);
}

TEST_F(CellEntryTest, PictureSetImageAndNumber)
{
    FakeChartHost host;
    host.AddImage(32, 32);
    host.AddImage(32, 32);
    ImageReference* third = host.AddImage(64, 32);
    CellImage picture;
    // Image numbers count from 1, so the third image added has number 3 and 0 stands for no image.
    EXPECT_TRUE(picture.SetImage(third));
    EXPECT_EQ(picture.GetImageNumber(), 3);
    picture.SetModified(false);
    EXPECT_FALSE(picture.SetImage(third));
    EXPECT_TRUE(picture.SetImage(nullptr));
    EXPECT_EQ(picture.GetImageNumber(), 0);
    EXPECT_TRUE(picture.IsModified());
    picture.SetModified(false);
    // Unlike SetImage, setting the bare number does not mark the picture modified; callers that
    // need the flag must set it themselves.
    picture.SetImageNumber(5);
    EXPECT_EQ(picture.GetImageNumber(), 5);
    EXPECT_FALSE(picture.IsModified());
}

} // namespace
