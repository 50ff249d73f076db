/*
 * Measures rows, columns, cells and pictures with a measurer of fixed character and line sizes, so
 * that the expected pixels can be worked out by hand. A column gets its width, or its sub-columns
 * theirs, before a cell is measured against it, because the cell wraps or scales to that width.
 * Growing and sharing of column widths come first, then the heights of text, picture and sub-table
 * cells; at the end a counting measurer shows when a cell is measured afresh.
 */
#include "fixedmeasurer.h"

#include "view/celllayout/cellinfo.h"
#include "view/celllayout/colinfo.h"
#include "view/celllayout/controlinfo.h"
#include "view/celllayout/imagecellinfo.h"
#include "view/celllayout/rowinfo.h"

#include "chart/cells/cellentry.h"
#include "records/images/imagereference.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const FixedMeasurer measurer;

TEST(RowInfo, NumberZeroStillMeasures23By23)
{
    RowInfo row;
    row.Measure({measurer, nullptr});
    EXPECT_EQ(row.GetMeasured(), (GridSize{23, 23}));
}

TEST(ControlInfo, NeverNarrowerThan23AndWidensForLongNumbers)
{
    ControlInfo corner;
    corner.Measure({measurer, nullptr});
    EXPECT_EQ(corner.GetMeasured().width, 23);
    // The expected width has room for six characters, one more than the digits of 99999, plus 8
    // pixels. The corner is measured again because a new number only shows in the width after
    // Measure.
    corner.SetNumber(99999);
    corner.Measure({measurer, nullptr});
    EXPECT_EQ(corner.GetMeasured().width, 6 * FixedMeasurer::kCharWidth + 8);
}

// The widened column is the column's own growth; its sub-columns share it, each keeping its
// part (two equal sub-columns stay equal).
TEST(ColInfo, TitleWiderThanItsSubColumnsWidensThemAll)
{
    ColInfo column;
    column.SetText("Long title text");
    column.GetSubThing(0).SetSize(30);
    column.GetSubThing(1).SetSize(30);
    column.Measure({measurer, nullptr});
    const int needed = 15 * FixedMeasurer::kCharWidth + 8;
    ASSERT_TRUE(column.GrownWidth().has_value());
    EXPECT_EQ(column.GrownWidth()->subColumn, -1);
    EXPECT_EQ(column.GrownWidth()->width, needed);
    EXPECT_EQ(column.GetSize(), needed);
    // Two equal widths w make a column of 2w - 1, so this check and the next can hold together
    // only while needed is odd. An even kCharWidth in the measurer would break the test, not the
    // column.
    EXPECT_EQ(column.GetSubThing(0).GetSize(), column.GetSubThing(1).GetSize());
    EXPECT_EQ(column.GetSubThing(0).GetSize() + column.GetSubThing(1).GetSize() - 1, needed);
}

// One sharing of a column's width: what the sub-columns hold before, the width handed to
// ShareWidth, and the pixels each must hold afterwards. The column itself may end wider than the
// width asked for.
struct ShareCase {
    std::vector<int> subWidths; // as stored: weights, or no width (-1, 65535)
    int width;
    std::vector<int> shared;
};

class ColInfoShare : public testing::TestWithParam<ShareCase> {};

TEST_P(ColInfoShare, SubColumnsShareTheColumnsWidthInProportion)
{
    const ShareCase& c = GetParam();
    ColInfo column;
    // Asking for a sub-column by its index is enough to make it exist; no separate call adds one.
    for (std::size_t i = 0; i < c.subWidths.size(); ++i)
        column.GetSubThing(static_cast<int>(i)).SetSize(c.subWidths[i]);
    column.ShareWidth(c.width);
    std::vector<int> shared;
    // Neighbours share a border pixel, so each sub-column adds its width less one to a starting
    // pixel: 61, 17 and 44 give 1 + 60 + 16 + 43 = 120.
    int total = 1;
    for (int i = 0; i < column.SubColumnCount(); ++i) {
        shared.push_back(column.GetSubThing(i).GetSize());
        total += shared.back() - 1;
    }
    EXPECT_EQ(shared, c.shared);
    EXPECT_EQ(column.GetSize(), total);
    column.Measure({measurer, nullptr});
    EXPECT_EQ(column.GetSize(), total) << "measuring keeps the shared widths";
}

// With n sub-columns there are width + n - 1 pixels to hand out, as n - 1 borders count twice. In
// the first case that is 122, split 14 : 4 : 10 into 61, 17 and 44. In the last, three times 8
// less two borders is 22, so the minimum wins over the 5 asked for.
INSTANTIATE_TEST_SUITE_P(Cases, ColInfoShare,
                         testing::Values(
                             // A definition's widths in characters (14, 4, 10) in a 120 column.
                             ShareCase{{14, 4, 10}, 120, {61, 17, 44}},
                             // Widths in pixels that already fill the column stay as they are.
                             ShareCase{{90, 60}, 149, {90, 60}},
                             // Widening a column widens every sub-column by its part.
                             ShareCase{{90, 60}, 299, {180, 120}},
                             // Sub-columns without a width count as the average of the others.
                             ShareCase{{40, -1, 65535, 40}, 157, {40, 40, 40, 40}},
                             ShareCase{{-1, -1}, 79, {40, 40}},
                             // Never narrower than 8 pixels each.
                             ShareCase{{1, 1, 1}, 5, {8, 8, 8}}));

TEST(ColInfo, TitleThatFitsReportsNothing)
{
    ColInfo column;
    column.SetSize(200);
    column.SetText("Title");
    // Without sub-columns the column keeps the size it was given. GrownWidth stays empty so that a
    // caller can tell a width that was set from one the title forced.
    column.Measure({measurer, nullptr});
    EXPECT_FALSE(column.GrownWidth().has_value());
    EXPECT_EQ(column.GetSize(), 200);
    EXPECT_FALSE(column.IsTitleWrapped());
}

TEST(ColInfo, WidthOfSubColumnsSharesBorders)
{
    ColInfo column;
    column.SetText("T");
    column.GetSubThing(0).SetSize(50);
    column.GetSubThing(1).SetSize(60);
    column.Measure({measurer, nullptr});
    EXPECT_EQ(column.GetSize(), 50 + 60 - 1);
    EXPECT_EQ(column.SubColumnCount(), 2);
}

TEST(CellInfo, PlainTextWrapsToColumnWidth)
{
    ColInfo column;
    // Exactly ten characters fit beside the inset. The 25 letters hold no space to break at, so
    // the word itself is cut into lines of 10, 10 and 5, three in all.
    column.SetSize(CellInfo::kTextInset + 10 * FixedMeasurer::kCharWidth);
    CellInfo cell;
    cell.SetText("abcdefghijklmnopqrstuvwxy");
    cell.Measure({measurer, &column});
    EXPECT_EQ(cell.GetMeasured(), (GridSize{column.GetSize(), 3 * FixedMeasurer::kLineHeight + 2}));
}

TEST(CellInfo, EmptyTextMeasuresOneLine)
{
    ColInfo column;
    column.SetSize(80);
    CellInfo cell;
    cell.Measure({measurer, &column});
    EXPECT_EQ(cell.GetMeasured().height, FixedMeasurer::kLineHeight + 2);
}

TEST(CellInfo, PictureColumnIsTwiceAsWideAsHigh)
{
    ColInfo column;
    column.SetSize(101);
    // The text no longer counts in a picture column: the height is half the width, rounded down,
    // plus 2, here 50 + 2 = 52.
    column.SetPictureColumn(true);
    CellInfo cell;
    cell.SetText("hidden text");
    cell.Measure({measurer, &column});
    EXPECT_EQ(cell.GetMeasured().height, 101 / 2 + 2);
}

// A picture cell is as high as its picture scaled to the column less 14, plus 14; never
// enlarged; 14 without a picture. Measuring reads the picture's size, never its pixels.
TEST(ImageCellInfo, HeightFollowsThePictureScaledToTheColumn)
{
    QImage pixels(256, 128, QImage::Format_Mono);
    pixels.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pixels.save(&buffer, "PNG"));
    ImageReference stored;
    ASSERT_TRUE(stored.LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "PNG"));
    CellImage picture;
    picture.SetImage(&stored);
    struct Case {
        int columnWidth;
        // At 142 the picture has 128 pixels across, half its own 256, so it is 64 high and the
        // cell 78. At 270 it fits exactly and at 600 it keeps its size. Widths of 14 and 5 leave
        // no room, and the height must stop at 14 instead of going below it.
        int height;
    } cases[] = {{142, 128 * 128 / 256 + 14}, {270, 128 + 14}, {600, 128 + 14}, {14, 14}, {5, 14}};
    for (const Case& c : cases) {
        ColInfo column;
        column.SetSize(c.columnWidth);
        ImageCellInfo cell;
        cell.SetImage(&picture);
        cell.Measure({measurer, &column});
        EXPECT_EQ(cell.GetMeasured(), (GridSize{c.columnWidth, c.height})) << c.columnWidth;
    }
    ColInfo column;
    column.SetSize(142);
    ImageCellInfo empty;
    empty.Measure({measurer, &column});
    EXPECT_EQ(empty.GetMeasured().height, 14);
    // A text cell would now be 142 / 2 + 2 = 73 high, so 14 shows that the picture cell ignores
    // the flag.
    column.SetPictureColumn(true);
    empty.Measure({measurer, &column});
    EXPECT_EQ(empty.GetMeasured().height, 14) << "a picture cell is no text cell of a picture column";
}

// A text split into the lines and fields of a sub-table. Each expected line lists one field per
// sub-column, the empty ones too.
struct SubTableCase {
    const char* text;
    int subColumns;
    std::vector<std::vector<std::string>> lines;
};

class CellInfoSubTable : public ::testing::TestWithParam<SubTableCase> {};

TEST_P(CellInfoSubTable, ReadsLinesAndFields)
{
    const SubTableCase& c = GetParam();
    ColInfo column;
    for (int i = 0; i < c.subColumns; ++i)
        column.GetSubThing(i).SetSize(60);
    column.Measure({measurer, nullptr});
    CellInfo cell;
    cell.SetText(c.text);
    cell.Measure({measurer, &column});
    ASSERT_EQ(cell.SubLines().size(), c.lines.size());
    for (std::size_t line = 0; line < c.lines.size(); ++line) {
        ASSERT_EQ(cell.SubLines()[line].fields.size(), static_cast<std::size_t>(c.subColumns));
        for (std::size_t f = 0; f < c.lines[line].size(); ++f)
            EXPECT_EQ(cell.FieldText(cell.SubLines()[line].fields[f]), c.lines[line][f]) << line << "," << f;
    }
    // Lines may differ in height when a field wraps, so the cell is the sum of its lines plus 2,
    // not a multiple of one line height.
    int height = 0;
    for (const auto& line : cell.SubLines())
        height += line.height;
    EXPECT_EQ(cell.GetMeasured().height, height + 2);
}

// Missing fields are filled up as empty ones and fields beyond the last sub-column are dropped, as
// the c of the third case. A line break at the very end starts no further line, and a carriage
// return before a line feed does not become part of the field.
INSTANTIATE_TEST_SUITE_P(Cases, CellInfoSubTable,
                         ::testing::Values(SubTableCase{"a", 3, {{"a", "", ""}}},
                                           SubTableCase{"a\tb\nc\td", 2, {{"a", "b"}, {"c", "d"}}},
                                           SubTableCase{"a\tb\tc", 2, {{"a", "b"}}},
                                           SubTableCase{"x\n", 2, {{"x", ""}}},
                                           SubTableCase{"a\r\nb", 1, {{"a"}, {"b"}}}));

TEST(CellInfo, NewTextDiscardsSubTableLayout)
{
    ColInfo column;
    column.GetSubThing(0).SetSize(60);
    column.GetSubThing(1).SetSize(60);
    CellInfo cell;
    cell.SetText("a\tb\nc\td");
    cell.Measure({measurer, &column});
    ASSERT_EQ(cell.SubLines().size(), 2u);
    // The fields refer to places in the old text, so the sub-table has to go at once with SetText
    // and not only at the next Measure.
    cell.SetText("only");
    EXPECT_FALSE(cell.HasSubTable());
    cell.Measure({measurer, &column});
    ASSERT_EQ(cell.SubLines().size(), 1u);
    EXPECT_EQ(cell.FieldText(cell.SubLines()[0].fields[0]), "only");
}

TEST(CellInfo, FieldOffsetsBeyond64KAreKept)
{
    ColInfo column;
    column.GetSubThing(0).SetSize(60);
    column.GetSubThing(1).SetSize(60);
    // The second field starts at offset 70001. Kept in 16 bits that would become 4465, and the
    // field would read x's instead of "far".
    std::string text(70000, 'x');
    text += "\tfar";
    CellInfo cell;
    cell.SetText(text);
    cell.Measure({measurer, &column});
    ASSERT_EQ(cell.SubLines().size(), 1u);
    EXPECT_EQ(cell.FieldText(cell.SubLines()[0].fields[1]), "far");
}

} // namespace

namespace {

// Counts the measures it is asked for.
class CountingMeasurer : public FixedMeasurer {
public:
    GridSize Measure(std::string_view text, const LOGFONT* font, int width, bool wordBreak) const override
    {
        ++calls;
        return FixedMeasurer::Measure(text, font, width, wordBreak);
    }
    // Mutable because Measure is const in the base class and the cells see the measurer only
    // through that interface.
    mutable int calls = 0;
};

TEST(CellInfo, UnchangedCellIsNotMeasuredAgainButAChangeIs)
{
    CountingMeasurer counting;
    ColInfo column;
    column.SetSize(80);
    CellInfo cell;
    cell.SetText("text");
    cell.Measure({counting, &column});
    cell.Measure({counting, &column});
    EXPECT_EQ(counting.calls, 1);
    // A narrower column and a new text each cost one more measure, which brings the count from 1
    // to 3. The 21 characters of the new text then take six lines of four.
    column.SetSize(40);
    cell.Measure({counting, &column});
    cell.SetText("other text that wraps");
    cell.Measure({counting, &column});
    EXPECT_EQ(counting.calls, 3);
    EXPECT_EQ(cell.GetMeasured().height, 6 * FixedMeasurer::kLineHeight + 2); // 4 characters a line
    // Text and width stay the same here, only the kind of column changes. A cell that compared
    // just those two would keep the picture height of 40 / 2 + 2 = 22 after the switch back.
    column.SetPictureColumn(true);
    cell.Measure({counting, &column});
    column.SetPictureColumn(false);
    cell.Measure({counting, &column});
    EXPECT_EQ(cell.GetMeasured().height, 6 * FixedMeasurer::kLineHeight + 2); // 4 characters a line
}

} // namespace
