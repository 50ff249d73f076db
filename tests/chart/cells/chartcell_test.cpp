/*
 * Exercises a chart cell, which holds either text entries or one picture, and the list that owns
 * such cells. Cells are stored and reread in the current version 4 and in versions 1 to 3, built
 * byte by byte, to see which members each version supplies and which fall back to 0. The modified
 * state is layered: a list reports its cells, and a cell reports its own flag or those of its
 * entries, so many checks clear one layer to look at another. Pictures are read as numbers and
 * need ResolveImage with a host before an image is attached.
 */
#include "chart/cells/chartcell.h"

#include "cellbytes.h"
#include "chart/columns/column.h"
#include "chartmodeltesting.h"

namespace {

class ChartCellTest : public ChartModelTest {};

// Besides a stream without errors, this requires that no bytes are left over, which catches a
// reader and writer that disagree about the layout.
void ReadCells(const std::string& bytes, ChartCellList& list)
{
    std::istringstream in(bytes);
    ipstream is(in);
    list.Read(is);
    ASSERT_FALSE(is.fail());
    ASSERT_EQ(is.remaining(), 0u);
}

TEST_F(ChartCellTest, RoundTripOfVersion4)
{
    struct Case {
        const char* name;
        // Each case fills an empty cell through this function, so the comparison can take its
        // expected values from the filled cell itself.
        std::function<void(ChartCell&)> set;
    };
    const Case cases[] = {
        {"empty text cell", [](ChartCell& c) { c.AddEntry("", 1); }},
        {"two entries", [](ChartCell& c) {
             c.AddEntry("first", 0)->SetJustify(2);
             c.AddEntry("second\r\nline", 3);
         }},
        {"indexed highlight and change mark", [](ChartCell& c) {
             c.AddEntry("x", 1);
             // The highlight packs a flag and a value into one integer: here the indexed flag with
             // index 3, in the next case the colour flag with 0x336699. Both must come back bit
             // for bit.
             c.SetHighlight(static_cast<int>(ChartCell::kHighlightIndexed | 3));
             c.SetChangeMark(1);
         }},
        {"explicit colour, unknown change mark", [](ChartCell& c) {
             c.AddEntry("x", 1);
             c.SetHighlight(static_cast<int>(ChartCell::kHighlightColor | 0x336699));
             // A change mark that the code does not know is kept as it is, not reset or rejected.
             c.SetChangeMark(77);
         }},
        {"image cell", [](ChartCell& c) {
             // The entry of an image cell is not stored. After reading, the cell has the single
             // entry "[Image]" instead, so this text must not come back.
             c.AddEntry("ignored", 1);
             c.SetImageNumber(4);
         }},
    };
    for (const Case& c : cases) {
        ChartCell cell;
        c.set(cell);
        const std::string bytes = StoreObject(cell);
        ChartCell back;
        LoadObject(bytes, back);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(back.GetKind(), cell.GetKind());
        EXPECT_EQ(back.GetHighlight(), cell.GetHighlight());
        EXPECT_EQ(back.GetChangeMark(), cell.GetChangeMark());
        EXPECT_EQ(back.GetImageNumber(), cell.GetImageNumber());
        EXPECT_FALSE(back.IsModified());
        EXPECT_FALSE(back.HasOlderStoredForm());
        if (cell.IsImageCell()) {
            ASSERT_EQ(back.GetEntryList()->Count(), 1);
            EXPECT_STREQ(back.GetEntry(0)->GetText(), "[Image]");
        } else {
            ASSERT_EQ(back.GetEntryList()->Count(), cell.GetEntryList()->Count());
            for (int i = 0; i < cell.GetEntryList()->Count(); ++i) {
                EXPECT_STREQ(back.GetEntry(i)->GetText(), cell.GetEntry(i)->GetText());
                EXPECT_EQ(back.GetEntry(i)->GetFont(), cell.GetEntry(i)->GetFont());
                EXPECT_EQ(back.GetEntry(i)->GetJustify(), cell.GetEntry(i)->GetJustify());
            }
        }
        // The size estimate has to cover the stored bytes plus two more; it may be larger, but
        // never smaller.
        EXPECT_GE(cell.GetStreamSize(), static_cast<int>(bytes.size()) + 2);
    }
}

TEST_F(ChartCellTest, OlderVersions)
{
    const StoredBytes entries = EntryList({OldEntry(2, std::string("text"), 1)});
    struct Case {
        std::uint16_t version;
        int mark, kind, highlight;
    };
    for (const Case& c : {Case{1, 0, 0, 0}, Case{2, 2, 0, 0}, Case{3, 1, 0, 0}, Case{4, 1, 0, 0x2000001}}) {
        ChartCell back;
        // Values that no stored cell here contains. If a version lacks a member and the read
        // forgot to reset it, the 99 or the 9 would show up below.
        back.SetHighlight(99);
        back.SetChangeMark(9);
        LoadObject(OldCell(c.version, 2, 0, 0x2000001, entries).bytes, back);
        SCOPED_TRACE(c.version);
        // The change mark arrives with version 2 and the highlight with version 4. The same inputs
        // are passed for all four versions, so version 1 yields mark 0 and highlight 0, version 3
        // yields mark 2 and highlight 0.
        EXPECT_EQ(back.GetChangeMark(), c.version > 1 ? 2 : 0);
        EXPECT_EQ(back.GetKind(), 0);
        EXPECT_EQ(back.GetHighlight(), c.version > 3 ? 0x2000001 : 0);
        EXPECT_STREQ(back.GetEntry(0)->GetText(), "text");
        EXPECT_EQ(back.HasOlderStoredForm(), c.version < 4);
        EXPECT_FALSE(back.IsModified());
    }
    // Version 3 reads the kind, but no highlight.
    ChartCell image;
    // Kind 7 marks an image cell, and a picture object then follows where a text cell has its
    // entry list.
    LoadObject(OldCell(3, 0, 7, 0, PictureObject(2)).bytes, image);
    EXPECT_TRUE(image.IsImageCell());
    EXPECT_EQ(image.GetImageNumber(), 2);
    EXPECT_EQ(image.GetHighlight(), 0);
}

TEST_F(ChartCellTest, RepairsWhileReading)
{
    // A text cell stored without entries gets one empty entry and is not modified.
    ChartCell empty;
    LoadObject(OldCell(4, 0, 0, 0, EntryList({})).bytes, empty);
    ASSERT_EQ(empty.GetEntryList()->Count(), 1);
    EXPECT_STREQ(empty.GetEntry(0)->GetText(), "");
    EXPECT_FALSE(empty.IsModified());
    // An absent text marks the cell modified; the entry's own flag is cleared.
    ChartCell absent;
    LoadObject(OldCell(4, 0, 0, 0, EntryList({OldEntry(2, std::nullopt, 1)})).bytes, absent);
    EXPECT_TRUE(absent.IsModified());
    // A cell also reports itself modified when one of its entries is. With the entry's flag clear,
    // the result above must come from the cell's own flag.
    EXPECT_FALSE(absent.GetEntry(0)->IsModified());
    EXPECT_STREQ(absent.GetEntry(0)->GetText(), "");
    // An image cell reads with the entry "[Image]" and not modified.
    ChartCell image;
    LoadObject(OldCell(4, 0, 7, 0, PictureObject(0)).bytes, image);
    EXPECT_STREQ(image.GetEntry(0)->GetText(), "[Image]");
    EXPECT_FALSE(image.IsModified());
    EXPECT_TRUE(image.HasContent()); // the entry text is not empty
}

TEST_F(ChartCellTest, FlagsAndSetters)
{
    ChartCell cell;
    EXPECT_FALSE(cell.IsModified());
    // A cell that is not an image cell answers -1, which keeps it apart from an image cell whose
    // picture has number 0.
    EXPECT_EQ(cell.GetImageNumber(), -1);
    EXPECT_TRUE(cell.SetHighlight(5));
    EXPECT_FALSE(cell.SetHighlight(5));
    EXPECT_TRUE(cell.IsModified());
    cell.SetModified(false);
    // The change mark is set without raising the modified flag, in contrast to the highlight.
    cell.SetChangeMark(2);
    EXPECT_FALSE(cell.IsModified());
    cell.AddEntry("x", 1);
    EXPECT_TRUE(cell.IsModified()); // the new entry is modified
    // The cell's own flag is already clear, so clearing the entries makes the whole cell
    // unmodified. The checks on SetImageNumber below depend on this.
    cell.GetEntryList()->ClearModified();
    // Setting a number turns a text cell into an image cell. The return value reports the change,
    // but the modified flag stays down.
    EXPECT_TRUE(cell.SetImageNumber(3));
    EXPECT_FALSE(cell.SetImageNumber(3));
    EXPECT_TRUE(cell.IsImageCell());
    EXPECT_FALSE(cell.IsModified());
    FakeChartHost host;
    host.AddImage(32, 32);
    ImageReference* second = host.AddImage(32, 32);
    cell.SetImageNumber(2);
    // The number alone attaches nothing; this looks it up in the host, where counting starts at 1,
    // so 2 finds the second image.
    cell.ResolveImage(&host);
    EXPECT_EQ(cell.GetPicture().GetImage(), second);
    // Going back to text also resets the picture's number to 0, so no old number remains if the
    // cell becomes an image cell again.
    EXPECT_TRUE(cell.SetKind(0));
    EXPECT_EQ(cell.GetPicture().GetImageNumber(), 0);
    EXPECT_EQ(cell.GetImageNumber(), -1);
    EXPECT_TRUE(cell.SetImage(second));
    EXPECT_TRUE(cell.IsImageCell());
    EXPECT_EQ(cell.GetImageNumber(), 2);
    // Removing the image from a cell keeps its number 2, whereas SetImage(nullptr) on a bare
    // CellImage sets the number to 0.
    EXPECT_TRUE(cell.SetImage(nullptr));
    EXPECT_EQ(cell.GetImageNumber(), 2);
    cell.SetImageNumber(9);
    cell.ResolveImage(&host); // out of range: nothing attached
    EXPECT_EQ(cell.GetPicture().GetImage(), nullptr);
}

TEST_F(ChartCellTest, ContentComparisonsAndCopies)
{
    ChartCell a, b;
    a.AddEntry("same", 0);
    // Fonts 0 and 1 differ, yet the contents are the same: the comparison looks at the text, not
    // at the font.
    b.AddEntry("same", 1);
    EXPECT_TRUE(a.SameContent(&b));
    b.GetEntry(0)->SetText("other");
    EXPECT_FALSE(a.SameContent(&b));
    ChartCell none, alsoNone;
    EXPECT_TRUE(none.SameContent(&alsoNone));
    EXPECT_FALSE(none.HasContent());
    EXPECT_FALSE(a.SameContent(nullptr));

    ChartCell target;
    target.AddEntry("old", 1);
    b.GetEntry(0)->SetJustify(2);
    target.CopyContentFrom(&b);
    EXPECT_STREQ(target.GetEntry(0)->GetText(), "other");
    EXPECT_EQ(target.GetEntry(0)->GetFont(), 1);
    EXPECT_EQ(target.GetEntry(0)->GetJustify(), 2);
    // The source has no entries, but the target keeps its entry and just loses the text, so entry
    // 0 can still be used afterwards.
    target.CopyContentFrom(&none);
    EXPECT_STREQ(target.GetEntry(0)->GetText(), "");
    EXPECT_EQ(target.GetKind(), 0);
    ChartCell image;
    image.SetImageNumber(4);
    image.AddEntry("[Image]", 1);
    ChartCell fresh;
    fresh.CopyContentFrom(&image);
    EXPECT_TRUE(fresh.IsImageCell());
    EXPECT_EQ(fresh.GetPicture().GetImageNumber(), 0); // the number is not copied
    EXPECT_STREQ(fresh.GetEntry(0)->GetText(), "[Image]");
}

TEST_F(ChartCellTest, ColumnFontAndVisibleImages)
{
    ColumnSpec spec;
    spec.title = "Title";
    spec.tag = "TI";
    Column column(spec, 3, 0);
    ChartCell cell;
    // The negative font has to be set afterwards, because AddEntry itself would replace it with 1.
    cell.AddEntry("x", 0)->SetFont(-1);
    cell.AddEntry("y", 2);
    cell.SetColumn(&column);
    // Fills in a font where the entry has a negative one and leaves the valid 2 of the second
    // entry alone.
    cell.ApplyColumnFont();
    EXPECT_EQ(cell.GetEntry(0)->GetFont(), 1);
    EXPECT_EQ(cell.GetEntry(1)->GetFont(), 2);
    EXPECT_FALSE(cell.IsVisibleImageCell());
    cell.SetImageNumber(1);
    // Two conditions must hold: the cell is an image cell and its column is visible. The checks
    // before and after this one break one of them each.
    EXPECT_TRUE(cell.IsVisibleImageCell());
    column.SetVisible(false);
    EXPECT_FALSE(cell.IsVisibleImageCell());
}

TEST_F(ChartCellTest, CellList)
{
    ChartCellList list;
    EXPECT_EQ(list.GetCell(0), nullptr);
    ChartCell* first = list.AddCell();
    EXPECT_EQ(list.GetCell(0), first);
    EXPECT_EQ(list.GetCell(1), nullptr);
    ChartCell* second = list.AddCell();
    EXPECT_EQ(list.GetCell(1), second);
    first->AddEntry("a", 0);
    second->SetImageNumber(2);
    EXPECT_TRUE(list.IsModified());
    // One call clears the whole list's state, because setting the image number on the second cell
    // raised no flag.
    first->GetEntryList()->ClearModified();
    EXPECT_FALSE(list.IsModified());
    const std::string bytes = StoredBy([&](opstream& os) { list.Write(os); });
    ChartCellList back;
    ReadCells(bytes, back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_STREQ(back.GetCell(0)->GetEntry(0)->GetText(), "a");
    EXPECT_EQ(back.GetCell(1)->GetImageNumber(), 2);
    // With 0 the cell is handed back to the caller, who then owns it, and the later cells move up:
    // the second is now at index 0.
    auto taken = list.RemoveCell(first, 0);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list.GetCell(0), second);
    // With 2 the result is null although the cell does leave the list, so null does not mean that
    // nothing was removed. Repeating the call on the empty list is harmless and gives null too.
    EXPECT_EQ(list.RemoveCell(second, 2), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.RemoveCell(second, 2), nullptr);
}

TEST_F(ChartCellTest, HostileBytes)
{
    ChartCell text;
    text.AddEntry("one", 0);
    text.AddEntry("two", 1);
    text.SetHighlight(0x2000002);
    EXPECT_GT(RunHostileObjectReads<ChartCell>(StoreObject(text)), 0);
    ChartCell image;
    image.SetImageNumber(7);
    RunHostileObjectReads<ChartCell>(StoreObject(image));
    // The version 1 layout is run as well, since its bytes differ from those StoreObject writes
    // now.
    RunHostileObjectReads<ChartCell>(
        OldCell(1, 0, 0, 0, EntryList({OldEntry(1, std::string("v1"), 1)})).bytes);
    ChartCellList list;
    list.AddCell()->AddEntry("a", 0);
    list.AddCell()->SetImageNumber(1);
    RunHostileReads(StoredBy([&](opstream& os) { list.Write(os); }), [](ipstream& is) {
        ChartCellList back;
        back.Read(is);
    });
    // A cell list claiming 65535 cells in a few bytes is refused before any cell is made.
    StoredBytes huge;
    huge.U16(0xFFFF).U16(1).Append(OldCell(4, 0, 0, 0, EntryList({})));
    ChartCellList back;
    std::istringstream in(huge.bytes);
    ipstream is(in);
    EXPECT_THROW(back.Read(is), XStreamError);
    // The refusal must leave no partly built list behind.
    EXPECT_EQ(back.Count(), 0);
}

} // namespace
