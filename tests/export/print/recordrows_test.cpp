/*
 * Builds row lists in memory and checks which rows RecordRowsToPrint picks for each record mode,
 * with no chart file or printing involved. Make fills the list, and Chosen turns the returned
 * pointers back into list positions, so expected values are indices from 0, while from and to in a
 * choice count records from 1.
 */
#include "export/print/recordrows.h"

#include "chart/rows/row.h"
#include "export/print/printoptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Rows as a chart lists them: with a record key (0 for a user-added row), visibility and a
// row image number.
struct RowSpec {
    int key;
    bool visible = true;
    int image = 0;
};

class RecordRowsTest : public ::testing::Test {
protected:
    void Make(const std::vector<RowSpec>& specs)
    {
        for (const RowSpec& spec : specs) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(spec.key);
            row->SetVisible(spec.visible);
            row->SetImageNumber(spec.image);
            rows_.AddRow(std::move(row));
        }
    }
    // The positions of the chosen rows in the list.
    std::vector<int> Chosen(const RecordRowChoice& choice)
    {
        // The outer loop follows the result, so the positions keep its order and a row returned
        // twice would show up twice.
        std::vector<int> positions;
        for (const Row* row : RecordRowsToPrint(rows_, choice))
            for (int i = 0; i < rows_.Count(); ++i)
                if (rows_.GetRow(i) == row)
                    positions.push_back(i);
        return positions;
    }
    RowList rows_;
};

TEST_F(RecordRowsTest, ARangeCountsOnlyVisibleRowsWithRecords)
{
    // 0 rec, 1 user-added, 2 rec, 3 hidden rec, 4 rec, 5 user-added, 6 rec, 7 rec
    Make({{1}, {0}, {2}, {3, false}, {4}, {0}, {5}, {6}});
    // Records 1 to 5 are at positions 0, 2, 4, 6 and 7, so the range 3..5 gives 4, 6 and 7.
    RecordRowChoice choice;
    choice.recordMode = PrintOptions::kRecordRange;
    choice.from = 3;
    choice.to = 5;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{4, 6, 7}));
    choice.from = 1;
    choice.to = PrintOptions::kLastRecord;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{0, 2, 4, 6, 7}));
    choice.from = 0; // an empty "from" field
    choice.to = 1;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{0}));
    // A range that runs backwards is not turned round; it chooses nothing.
    choice.from = 4;
    choice.to = 2;
    EXPECT_TRUE(Chosen(choice).empty());
}

TEST_F(RecordRowsTest, AllLeavesOutUserAddedAndHiddenRows)
{
    Make({{1}, {0}, {2, false}, {3}});
    RecordRowChoice choice;
    choice.recordMode = PrintOptions::kAllRecords;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{0, 3}));
    choice.recordMode = PrintOptions::kNoRecords;
    EXPECT_TRUE(Chosen(choice).empty());
}

TEST_F(RecordRowsTest, ImageOnlySkipsRowsWithoutARowImage)
{
    Make({{1, true, 2}, {2}, {3, true, 1}, {4, true, 0}});
    RecordRowChoice choice;
    choice.recordMode = PrintOptions::kAllRecords;
    choice.imageOnly = true;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{0, 2}));
    choice.recordMode = PrintOptions::kRecordRange;
    // Position 0 has an image but lies before the range, and positions 1 and 3 have none, which
    // leaves position 2.
    choice.from = 2;
    choice.to = 4;
    EXPECT_EQ(Chosen(choice), (std::vector<int>{2}));
}

TEST_F(RecordRowsTest, TheCurrentRecordOnlyWhenTheRowHasOne)
{
    Make({{1, false}, {0}});
    RecordRowChoice choice;
    choice.recordMode = PrintOptions::kCurrentRecord;
    choice.current = rows_.GetRow(0); // a records window may show a hidden row
    EXPECT_EQ(Chosen(choice), (std::vector<int>{0}));
    // A row with key 0 has no record to print, and a null current row is accepted and gives an
    // empty choice too.
    choice.current = rows_.GetRow(1);
    EXPECT_TRUE(Chosen(choice).empty());
    choice.current = nullptr;
    EXPECT_TRUE(Chosen(choice).empty());
}

} // namespace
