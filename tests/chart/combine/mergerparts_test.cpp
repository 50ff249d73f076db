// Combining charts written through the chart file's section writers, each showing one part
// of the combine: pictures and fonts copied with new numbers, the options that let older
// versions fill what newer ones left empty, record matching, hidden rows, and the failures.
#include "combine/combinetesting.h"

#include "samplechart.h"

#include "chart/file/chartdocheader.h"

#include <gtest/gtest.h>

namespace {

using combinetest::CombineTest;

// A sample chart in a chart file of its own, open as a chart is open while it is combined.
struct StoredChart {
    // Each stored chart has three columns, so the tests address its cells as 0 to 2. The code
    // replaces that of the database SampleChart already holds at index 0; two charts built with
    // the default code are therefore of one database, and their records can match.
    explicit StoredChart(int rows = 2, const char* code = "WPIDS") : sample(rows, 3)
    {
        sample.databases.GetAt(0)->SetDBCode(code);
    }
    TagDoc& Record(int r) { return *sample.records[static_cast<std::size_t>(r)]; }
    Row& RowAt(int r) { return *sample.rows.GetRow(r); }
    void SetText(int r, int c, const char* text) { RowAt(r).GetCell(c)->GetEntry(0)->SetText(text); }
    // The order is day, month, year: 1, 9, 2004 is 1 September and so newer than 1, 2, 2004, which
    // is 1 February. The date goes to the record alone, and the tests use it to decide which
    // version of a record wins.
    void SetDate(int r, int day, int month, int year)
    {
        auto date = std::make_unique<DateTime>();
        date->SetDate(day, month, year);
        Record(r).SetDate(std::move(date));
    }
    // An image cell in column c of row r showing picture number.
    void SetImageCell(int r, int c, int number) { RowAt(r).GetCell(c)->SetImageNumber(number); }
    // Call this after the last edit and before the combine, because the chart file gets what the
    // sample holds at this moment. The info only borrows the header, so the StoredChart has to
    // outlive the combine. A failed assertion leaves this method but not the calling test, and
    // chartFile is then not set.
    void Write()
    {
        header = std::make_unique<ChartDocHeader>();
        ASSERT_TRUE(sample.WriteAll(*header));
        info.chartFile = header.get();
    }

    SampleChart sample;
    std::unique_ptr<ChartDocHeader> header;
    ChartInfo info;
};

class MergerPartsTest : public CombineTest {
protected:
    // Combines the charts in the given order, the first being the base, and opens the result. Null
    // means that either the combine or the opening failed, and only a failed combine sets error_.
    // The returned chart belongs to combined_, so the pointer is good until the next successful
    // combine replaces it.
    ChartDoc* CombineStored(std::vector<StoredChart*> charts, const MergeOptions& options = {})
    {
        std::vector<const ChartInfo*> list;
        for (StoredChart* chart : charts)
            list.push_back(&chart->info);
        Merger merger(options);
        if (!merger.Combine(list, nullptr)) {
            error_ = merger.ErrorText();
            return nullptr;
        }
        combined_ = std::make_unique<ChartDoc>();
        if (!combined_->Open(0, merger.GetResultPath().c_str()))
            return nullptr;
        return combined_.get();
    }
    // The picture shown by the cell of combined column c in row r, as width x height.
    std::string CellPicture(int r, int c)
    {
        const Row* row = combined_->GetRows().GetRow(r);
        const ChartCell* cell = row ? row->GetCell(c) : nullptr;
        // A cell without a picture gets a text of its own, which no size can equal, so a test can
        // expect "(no image cell)" as a result just as it expects "96x30".
        if (!cell || !cell->IsImageCell())
            return "(no image cell)";
        return PictureSize(cell->GetImageNumber());
    }
    // Pictures are told apart by their size, since their numbers change in the combine. Number 0,
    // which a row without a picture has, comes back as "(no picture 0)".
    std::string PictureSize(int number)
    {
        ImageReference* image = combined_->GetImage(number);
        if (!image)
            return "(no picture " + std::to_string(number) + ")";
        int size[2] = {0, 0};
        image->GetSize(size);
        return std::to_string(size[0]) + "x" + std::to_string(size[1]);
    }
    // The font number of an entry means something only in the font list of its own chart, so it is
    // looked up in the combined chart's list. A null entry gives "(no font)" instead of a crash.
    std::string FaceOf(const CellEntry* entry)
    {
        const Font* font = entry ? combined_->GetFonts()->GetFontOrDefault(entry->GetFont()) : nullptr;
        return font && font->Get() ? FaceName(*font->Get()) : "(no font)";
    }
};

// Both charts number their pictures from 1, so the numbers clash when the charts are joined. The
// three sizes all differ, and each place that holds a picture number (row, cell and record item)
// has to lead to the same size as before.
TEST_F(MergerPartsTest, PicturesOfEveryChartGetNewNumbersAndStayWithTheirCells)
{
    StoredChart base(1);
    base.sample.AddPicture(64, 10);
    base.RowAt(0).SetImageNumber(1);
    base.Write();
    StoredChart later(1);
    // With its own accession number the record does not match the base's AN-0, so both rows stay
    // in the combined chart.
    later.Record(0).SetAccession("AN-7");
    later.sample.AddPicture(32, 20);
    later.sample.AddPicture(96, 30);
    later.RowAt(0).SetImageNumber(1);
    later.SetImageCell(0, 2, 2);
    // The record item holds the same number 2 as the cell above. Both have to be given the same
    // new number, or the record would point to another picture than its cell.
    later.Record(0).AddItem(std::make_unique<TagItem>("IMG", 2));
    later.Write();

    ChartDoc* combined = CombineStored({&base, &later});
    ASSERT_NE(combined, nullptr) << error_;
    EXPECT_EQ(combined->GetImages().Count(), 3);
    ASSERT_EQ(combined->GetRows().Count(), 2);
    EXPECT_EQ(PictureSize(combined->GetRows().GetRow(0)->GetImageNumber()), "64x10");
    EXPECT_EQ(PictureSize(combined->GetRows().GetRow(1)->GetImageNumber()), "32x20");
    // Combined column 2 is the source column 2 (after TI and F1).
    EXPECT_EQ(CellPicture(1, 2), "96x30");
    std::unique_ptr<TagDoc> record = combined->GetRowRecord(*combined->GetRows().GetRow(1));
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->FindItem("IMG"), nullptr);
    EXPECT_EQ(PictureSize(record->FindItem("IMG")->GetInt()), "96x30");
}

// The later version is dated 1 September and the base 1 February, so the later one wins and its
// empty places show. Each case after the first turns on one option and expects only the place that
// option governs to be filled from the base.
TEST_F(MergerPartsTest, OlderVersionsFillWhatTheNewestLeftEmptyAsTheOptionsSay)
{
    struct Case {
        const char* name;
        MergeOptions options;
        std::string rowPicture;
        std::string cellPicture;
        std::string text;
    };
    // All three options are switched off here, whatever their defaults are, so that each copy made
    // below differs from this one in a single option.
    MergeOptions none;
    none.takeAnyRowImage = false;
    none.imageOverwriteEmpty = false;
    none.textOverwriteEmpty = false;
    MergeOptions rowImage = none;
    rowImage.takeAnyRowImage = true;
    MergeOptions imageCells = none;
    imageCells.imageOverwriteEmpty = true;
    MergeOptions textCells = none;
    textCells.textOverwriteEmpty = true;
    const Case cases[] = {
        {"none", none, "(no picture 0)", "(no image cell)", ""},
        {"TakeAnyRowImage", rowImage, "64x10", "(no image cell)", ""},
        {"ImageOverwriteEmpty", imageCells, "(no picture 0)", "96x12", ""},
        {"TextOverwriteEmpty", textCells, "(no picture 0)", "(no image cell)", "older text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredChart base(1);
        base.sample.AddPicture(64, 10);
        base.sample.AddPicture(96, 12);
        base.RowAt(0).SetImageNumber(1);
        base.SetImageCell(0, 2, 2);
        base.SetText(0, 1, "older text");
        base.SetDate(0, 1, 2, 2004);
        base.Write();
        StoredChart later(1);
        later.SetText(0, 1, "");
        // Sample cells start with text. It is emptied here because the base's picture is expected
        // to fill an empty cell only.
        later.SetText(0, 2, "");
        later.SetDate(0, 1, 9, 2004);
        later.Write();
        ChartDoc* combined = CombineStored({&base, &later}, c.options);
        ASSERT_NE(combined, nullptr) << error_;
        ASSERT_EQ(combined->GetRows().Count(), 1);
        const Row& row = *combined->GetRows().GetRow(0);
        // The options decide what fills the gaps, not whether the record was updated, so the
        // status is 3 in all four cases.
        EXPECT_EQ(row.GetStatus(), 3);
        EXPECT_EQ(PictureSize(row.GetImageNumber()), c.rowPicture);
        EXPECT_EQ(CellPicture(0, 2), c.cellPicture);
        EXPECT_EQ(importtest::CellText(row, 1), c.text);
    }
}

// Each chart adds one font of its own, and both get number 2. If the later chart's entries kept
// that number, they would show Times New Roman instead of Courier New.
TEST_F(MergerPartsTest, FontsOfEveryChartAreMergedAndEveryEntryKeepsItsFace)
{
    LOGFONT times;
    SetFaceName(times, "Times New Roman");
    times.lfHeight = -16;
    LOGFONT courier;
    SetFaceName(courier, "Courier New");
    courier.lfHeight = -13;
    StoredChart base(1);
    // The default fonts take numbers 0 and 1. The number is asserted because the SetFont call
    // below relies on it.
    ASSERT_EQ(base.sample.fonts.FindOrAdd(&times, true), 2);
    base.RowAt(0).GetCell(0)->GetEntry(0)->SetFont(2);
    base.Write();
    StoredChart later(1);
    later.Record(0).SetAccession("AN-9");
    ASSERT_EQ(later.sample.fonts.FindOrAdd(&courier, true), 2);
    ChartCell* cell = later.RowAt(0).GetCell(0);
    cell->GetEntry(0)->SetFont(2);
    // A second entry in the same cell shows that the new number reaches every entry of a cell, not
    // just the first.
    cell->AddEntry("second entry", 2);
    later.Write();

    ChartDoc* combined = CombineStored({&base, &later});
    ASSERT_NE(combined, nullptr) << error_;
    ASSERT_EQ(combined->GetRows().Count(), 2);
    EXPECT_EQ(FaceOf(combined->GetRows().GetRow(0)->GetCellEntry(0, 0)), "Times New Roman");
    EXPECT_EQ(FaceOf(combined->GetRows().GetRow(1)->GetCellEntry(0, 0)), "Courier New");
    EXPECT_EQ(FaceOf(combined->GetRows().GetRow(1)->GetCellEntry(0, 1)), "Courier New");
    // Equal fonts share one entry: the two default fonts of both charts are one pair.
    EXPECT_EQ(combined->GetFonts()->Count(), 4);
}

// Charts of two databases are refused unless a group names both, so the test writes a groups file
// first, though it is the matching of records that it checks.
TEST_F(MergerPartsTest, RecordsAreMatchedByTheirNumbersWithinOneDatabase)
{
    WriteFileBytes((folder_.Path() / "patent.gdf").string(),
                   "GROUP MIXED\r\nCONTAINS WPIDS MEDL\r\nEND\r\n");
    StoredChart base(2);
    base.Write();
    StoredChart zeros(1);
    // The leading blank and zeros do not count when numbers are compared, so this is the base's
    // AN-0 again.
    zeros.Record(0).SetAccession(" 00AN-0");
    zeros.SetDate(0, 1, 9, 2004);
    zeros.Write();
    StoredChart other(1, "MEDL");
    other.SetDate(0, 1, 9, 2004);
    other.Write();
    ChartDoc* combined = CombineStored({&base, &zeros, &other});
    ASSERT_NE(combined, nullptr) << error_;
    // Four source records give three rows: the base's AN-0 joined with " 00AN-0", the base's AN-1,
    // and the AN-0 of MEDL, which is kept apart by its database although its number is the same.
    ASSERT_EQ(combined->GetRows().Count(), 3);
    EXPECT_EQ(combined->GetRows().GetRow(0)->GetStatus(), 3); // AN-0 and " 00AN-0" are one record
    EXPECT_EQ(combined->GetRows().GetRow(1)->GetStatus(), 1);
    EXPECT_EQ(combined->GetRows().GetRow(2)->GetStatus(), 2); // AN-0 of another database
    EXPECT_STREQ(DatabaseFor(combined->GetDatabases(), *combined->GetRows().GetRow(2))->GetDBCode(), "MEDL");
}

// With every accession number emptied, only the titles are left to match by. Case counts in the
// comparison: the first titles are equal and become one row, while "RECORD TITLE 1" is added as a
// third row.
TEST_F(MergerPartsTest, TitledDatabaseRecordsWithoutNumbersMatchByTitle)
{
    StoredChart base(2, "IPUR");
    StoredChart later(2, "IPUR");
    for (StoredChart* chart : {&base, &later})
        for (int r = 0; r < 2; ++r)
            chart->Record(r).SetAccession("");
    // record title 0 in both; the later chart's second title differs in case only.
    later.Record(1).RemoveItem(later.Record(1).FindItem("TI"));
    later.Record(1).AddItem(std::make_unique<TagItem>("TI", "RECORD TITLE 1"));
    later.SetDate(0, 1, 9, 2004);
    base.Write();
    later.Write();
    ChartDoc* combined = CombineStored({&base, &later});
    ASSERT_NE(combined, nullptr) << error_;
    ASSERT_EQ(combined->GetRows().Count(), 3);
    EXPECT_EQ(combined->GetRows().GetRow(0)->GetStatus(), 3);
    EXPECT_EQ(combined->GetRows().GetRow(1)->GetStatus(), 1);
    EXPECT_EQ(combined->GetRows().GetRow(2)->GetStatus(), 2);
}

// Row 1 of three is hidden, so AN-0 and AN-2 remain. Checking the accession of the second row
// shows that it kept its own record and did not slip to AN-1. The second chart has no rows at all,
// which does not stop the combine.
TEST_F(MergerPartsTest, HiddenRowsAreLeftOut)
{
    StoredChart base(3);
    base.RowAt(1).SetVisible(false);
    base.Write();
    StoredChart later(0);
    later.Write();
    ChartDoc* combined = CombineStored({&base, &later});
    ASSERT_NE(combined, nullptr) << error_;
    ASSERT_EQ(combined->GetRows().Count(), 2);
    EXPECT_STREQ(combined->GetRowRecord(*combined->GetRows().GetRow(1))->GetAccession(), "AN-2");
}

// Three versions of AN-0 without dates become one row. With the option off, the first chart's
// content stays, unmarked and with status 1. With it on, the last chart's content is taken, the
// cell gets mark 1 and the row status 3. The middle text appears in neither case.
TEST_F(MergerPartsTest, WithoutDatesDetectUpdatesTakesTheLastVersionsContent)
{
    struct Case {
        bool detect;
        const char* text;
        int mark;
        int status;
    };
    for (const Case& c : {Case{false, "first", 0, 1}, Case{true, "last", 1, 3}}) {
        SCOPED_TRACE(c.detect);
        StoredChart base(1);
        base.SetText(0, 1, "first");
        base.Write();
        StoredChart middle(1);
        middle.SetText(0, 1, "middle");
        middle.Write();
        StoredChart last(1);
        last.SetText(0, 1, "last");
        last.Write();
        MergeOptions options;
        options.detectUpdatesNoDates = c.detect;
        ChartDoc* combined = CombineStored({&base, &middle, &last}, options);
        ASSERT_NE(combined, nullptr) << error_;
        ASSERT_EQ(combined->GetRows().Count(), 1);
        const Row& row = *combined->GetRows().GetRow(0);
        EXPECT_EQ(importtest::CellText(row, 1), c.text);
        EXPECT_EQ(row.GetCell(1)->GetChangeMark(), c.mark);
        EXPECT_EQ(row.GetStatus(), c.status);
    }
}

// Both cells differ from the base and come from the newer version. Cell 0 had no mark of its own
// and gets the usual 1, while cell 2 already carries 3 and must not be lowered to 1.
TEST_F(MergerPartsTest, ACellMarkedThreeKeepsItsMark)
{
    StoredChart base(1);
    base.SetDate(0, 1, 2, 2004);
    base.Write();
    StoredChart later(1);
    later.SetText(0, 2, "changed");
    later.RowAt(0).GetCell(2)->SetChangeMark(3);
    later.SetText(0, 0, "changed too");
    later.SetDate(0, 1, 9, 2004);
    later.Write();
    ChartDoc* combined = CombineStored({&base, &later});
    ASSERT_NE(combined, nullptr) << error_;
    const Row& row = *combined->GetRows().GetRow(0);
    EXPECT_EQ(row.GetCell(2)->GetChangeMark(), 3);
    EXPECT_EQ(row.GetCell(0)->GetChangeMark(), 1);
}

TEST_F(MergerPartsTest, FailuresSayWhy)
{
    StoredChart good(1);
    good.Write();
    ChartInfo missing;
    missing.path = (folder_.Path() / "gone.chp").string();
    {
        // The merger is used directly here because the test also checks that a failed combine
        // leaves no result path, which CombineStored does not pass on.
        Merger merger(MergeOptions{});
        EXPECT_FALSE(merger.Combine({&good.info, &missing}, nullptr));
        EXPECT_EQ(merger.ErrorText(), "Could not open chart " + missing.path);
        EXPECT_TRUE(merger.GetResultPath().empty());
    }
    StoredChart noDatabase(1);
    noDatabase.sample.databases.Clear();
    noDatabase.Write();
    StoredChart alsoNone(1);
    alsoNone.sample.databases.Clear();
    alsoNone.Write();
    EXPECT_EQ(CombineStored({&noDatabase, &alsoNone}), nullptr);
    EXPECT_EQ(error_, "No databases were loaded!");

    // Neither chart offers a visible row: one has none and the other hides its only one. The
    // combine then fails without giving a reason.
    StoredChart empty(0);
    empty.Write();
    StoredChart alsoEmpty(1);
    alsoEmpty.RowAt(0).SetVisible(false);
    alsoEmpty.Write();
    // The earlier failure left its text in error_. With another value put there first, the empty
    // text below can only come from this combine.
    error_ = "not set";
    EXPECT_EQ(CombineStored({&empty, &alsoEmpty}), nullptr);
    EXPECT_EQ(error_, "");
}

// A chart saved under its own name is read through its file, opened for the combine alone.
TEST_F(MergerPartsTest, AChartKnownOnlyByItsPathIsReadFromItsFile)
{
    StoredChart base(1);
    base.Write();
    const std::string saved = (folder_.Path() / "saved.chp").string();
    {
        StoredChart later(1);
        later.Record(0).SetAccession("AN-5");
        later.Write();
        // The streams are closed first so that the file on disk is complete when it is copied. The
        // source chart is gone after this block, and the combine has only the saved file to read.
        later.header->CloseStreams();
        std::filesystem::copy_file(later.header->Path(), saved);
    }
    const std::string bytes = ReadFileBytes(saved);
    ChartInfo byPath;
    byPath.path = saved;
    Merger merger(MergeOptions{});
    ASSERT_TRUE(merger.Combine({&base.info, &byPath}, nullptr)) << merger.ErrorText();
    // The saved file is the user's, so the combine may read it but must leave each byte as it was.
    EXPECT_EQ(ReadFileBytes(saved), bytes);
    ChartDoc combined;
    ASSERT_TRUE(combined.Open(0, merger.GetResultPath().c_str()));
    EXPECT_EQ(combined.GetRows().Count(), 2);
}

} // namespace
