/*
 * Drives ChartColorScheme through a fake chart host and checks the colours, CSS class names and
 * style text it hands back. The page setup flags in the host choose the mode when a scheme is
 * built, the INI file supplies the highlight switch, and a cell's highlight value, its change mark
 * and the row's status then decide the colour. An active highlight wins over the status colour,
 * which in turn shows in mode 2. The tests share one host each, so building another scheme through
 * the helper rewrites the flags that an earlier scheme was built from.
 */
#include "chart/colors/chartcolorscheme.h"

#include "chart/cells/chartcell.h"
#include "chart/rows/row.h"
#include "chartmodeltesting.h"

namespace {

class ColorSchemeTest : public ChartModelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run: it makes the INI file and the application object through
        // which the highlight setting is read.
        ChartModelTest::SetUp();
        host_.page = std::make_unique<PgData>();
    }

    // A scheme in the given mode (through the page setup, as the chart sets it).
    std::unique_ptr<ChartColorScheme> Scheme(int mode)
    {
        // Both flags are written on each call, so a mode left by an earlier call in the same test
        // cannot leak in. Mode 0 is the case where both are 0.
        host_.page->changedCellsColoring = mode == 2 ? 1 : 0;
        host_.page->shadedRows = mode == 1 ? 1 : 0;
        auto scheme = std::make_unique<ChartColorScheme>(&host_);
        EXPECT_EQ(scheme->GetMode(), mode);
        return scheme;
    }

    // Schemes keep working with this host after construction, as ToggleMode writes to its page, so
    // it has to outlive them. As a fixture member it does.
    FakeChartHost host_;
};

TEST_F(ColorSchemeTest, ModeFollowsThePageSetup)
{
    EXPECT_EQ(ChartColorScheme(&host_).GetMode(), ChartColorScheme::kShaded); // new page setup
    ChartColorScheme none(nullptr);
    EXPECT_EQ(none.GetMode(), ChartColorScheme::kPlain);
    auto scheme = Scheme(0);
    EXPECT_TRUE(scheme->ToggleMode(2));
    EXPECT_EQ(scheme->GetMode(), 2);
    EXPECT_EQ(host_.page->changedCellsColoring, 1);
    EXPECT_EQ(host_.pageWrites, 1);
    EXPECT_EQ(host_.documentModified, 1);
    scheme->ToggleMode(2);
    EXPECT_EQ(scheme->GetMode(), 0);
    // The page now says shaded while the scheme is still in mode 0. The toggle must go by the
    // scheme's own mode and switch shading on; going by the page flag it would switch it off.
    host_.page->shadedRows = 1;
    scheme->ToggleMode(1);
    EXPECT_EQ(scheme->GetMode(), 1);
    // One write for each of the three toggles, whether it switches a mode on or off.
    EXPECT_EQ(host_.pageWrites, 3);
}

TEST_F(ColorSchemeTest, HighlightSetting)
{
    WriteIni("[Color]\nHighlightOn=0\n");
    ChartColorScheme off(&host_);
    EXPECT_FALSE(off.IsHighlightOn());
    EXPECT_TRUE(off.SetHighlightOn(true));
    // The result tells whether the setting changed, so setting the same value a second time gives
    // false.
    EXPECT_FALSE(off.SetHighlightOn(true));
    // A value other than 0 and 1 still counts as on. A new scheme is built because the file has
    // been rewritten since the first one was made.
    WriteIni("[Color]\nHighlightOn=5\n");
    EXPECT_TRUE(ChartColorScheme(&host_).IsHighlightOn());
}

TEST_F(ColorSchemeTest, ShadedRows)
{
    auto scheme = Scheme(1);
    Row row;
    ChartCell cell;
    // Cells and whole rows are shaded on opposite parity: for n = 2 the cell is grey and the row
    // colour white, for n = 1 it is the other way round. A caller must not swap the two
    // numberings.
    for (int n : {2, 4})
        EXPECT_EQ(*scheme->GetCellColor(n, &row, &cell), RGB(226, 232, 237)) << n;
    for (int n : {1, 3})
        EXPECT_EQ(*scheme->GetCellColor(n, &row, &cell), RGB(255, 255, 255)) << n;
    for (int n : {1, 3})
        EXPECT_EQ(*scheme->GetRowColor(n, &row), RGB(226, 232, 237)) << n;
    for (int n : {2, 4})
        EXPECT_EQ(*scheme->GetRowColor(n, &row), RGB(255, 255, 255)) << n;
    EXPECT_EQ(*scheme->GetRowHeaderColor(&row), RGB(192, 192, 192));
}

TEST_F(ColorSchemeTest, IndexedHighlights)
{
    Row row;
    ChartCell cell;
    cell.SetHighlight(static_cast<int>(ChartCell::kHighlightIndexed | 3));
    EXPECT_EQ(*Scheme(0)->GetCellColor(1, &row, &cell), RGB(251, 230, 134));
    // The same index 3 has a darker variant on a shaded row: row 2 in mode 1 gives 222, 207, 116
    // where the unshaded row gives 251, 230, 134.
    EXPECT_EQ(*Scheme(1)->GetCellColor(2, &row, &cell), RGB(222, 207, 116));
    row.SetStatus(2);
    auto changed = Scheme(2);
    // Status 2 alone would give 212, 229, 191 in this mode; the highlight takes precedence.
    EXPECT_EQ(*changed->GetCellColor(1, &row, &cell), RGB(251, 230, 134));
    // Index 12 gets the colour and class of hy1, while index 0 below gets no class at all.
    cell.SetHighlight(static_cast<int>(ChartCell::kHighlightIndexed | 12));
    auto plain = Scheme(0);
    EXPECT_EQ(*plain->GetCellColor(1, &row, &cell), RGB(255, 255, 204));
    EXPECT_STREQ(plain->GetCellCssClass(1, &row, &cell), "hy1");
    cell.SetHighlight(static_cast<int>(ChartCell::kHighlightIndexed | 0));
    EXPECT_EQ(plain->GetCellCssClass(1, &row, &cell), nullptr);
}

TEST_F(ColorSchemeTest, ExplicitHighlightAndHighlightsOff)
{
    Row row;
    ChartCell cell;
    // The stored colour has red in the high byte: 51, 102 and 153 make 0x336699, while the RGB
    // macro puts red in the low byte. The parts must therefore be taken out one by one.
    cell.SetHighlight(static_cast<int>(ChartCell::kHighlightColor | (51 << 16) | (102 << 8) | 153));
    auto scheme = Scheme(0);
    EXPECT_EQ(*scheme->GetCellColor(1, &row, &cell), RGB(51, 102, 153));
    EXPECT_STREQ(scheme->GetCellCssClass(1, &row, &cell), "hy2");
    scheme->SetHighlightOn(false);
    EXPECT_EQ(*scheme->GetCellColor(1, &row, &cell), RGB(255, 255, 255));
    EXPECT_EQ(scheme->GetCellCssClass(1, &row, &cell), nullptr);
    auto changed = Scheme(2);
    changed->SetHighlightOn(false);
    row.SetStatus(2);
    // With highlights off the cell's highlight value is still there but ignored, so the status
    // colour of the row shows through.
    EXPECT_EQ(*changed->GetCellColor(1, &row, &cell), RGB(212, 229, 191));
    EXPECT_STREQ(changed->GetCellCssClass(1, &row, &cell), "new");
    cell.SetHighlight(5); // neither bit: nothing
    changed->SetHighlightOn(true);
    EXPECT_EQ(*changed->GetCellColor(1, &row, &cell), RGB(212, 229, 191));
}

TEST_F(ColorSchemeTest, ChangedCellsByStatus)
{
    auto scheme = Scheme(2);
    Row row;
    ChartCell cell;
    row.SetStatus(6);
    EXPECT_EQ(*scheme->GetCellColor(1, &row, &cell), RGB(255, 255, 255));
    EXPECT_EQ(*scheme->GetRowHeaderColor(&row), RGB(204, 204, 204));
    EXPECT_EQ(scheme->GetCellCssClass(1, &row, &cell), nullptr);
    row.SetStatus(3);
    EXPECT_EQ(*scheme->GetRowHeaderColor(&row), RGB(177, 208, 212));
    cell.SetChangeMark(1);
    // Status 3 leaves the choice to the cell's mark: 1 gives "changed", 2 gives "data_added", and
    // 0 stays white.
    EXPECT_EQ(*scheme->GetCellColor(1, &row, &cell), RGB(193, 224, 228));
    EXPECT_STREQ(scheme->GetCellCssClass(1, &row, &cell), "changed");
    cell.SetChangeMark(0);
    EXPECT_EQ(*scheme->GetCellColor(1, &row, &cell), RGB(255, 255, 255));
    cell.SetChangeMark(2);
    EXPECT_STREQ(scheme->GetCellCssClass(1, &row, &cell), "data_added");
    EXPECT_EQ(*scheme->GetRowColor(1, &row), RGB(255, 255, 255)); // status 3, no cell: index 2
    row.SetStatus(5);
    EXPECT_EQ(*scheme->GetRowColor(1, &row), RGB(228, 206, 232));
}

TEST_F(ColorSchemeTest, StatusColorIndexTable)
{
    Row row;
    ChartCell cell;
    struct Case {
        int status, mark;
        bool withCell;
        int index;
    };
    // Status 2 gives 4 whatever the cell. Status 3 follows the mark, with 2 for an unlisted mark
    // such as 7 or a missing cell. Status 5 gives 3 with mark 2 or without a cell, but 0 with mark
    // 1. The other statuses tried here give 0, even with a mark.
    const Case cases[] = {{2, 0, true, 4}, {2, 0, false, 4}, {3, 1, true, 1}, {3, 2, true, 3},
                          {3, 7, true, 2}, {3, 0, false, 2}, {5, 2, true, 3}, {5, 0, false, 3},
                          {5, 1, true, 0}, {1, 1, true, 0},  {4, 2, true, 0}, {6, 2, false, 0},
                          {9, 1, true, 0}};
    for (const Case& c : cases) {
        row.SetStatus(c.status);
        cell.SetChangeMark(c.mark);
        EXPECT_EQ(ChartColorScheme::StatusColorIndex(1, &row, c.withCell ? &cell : nullptr), c.index)
            << c.status << "/" << c.mark << "/" << c.withCell;
    }
}

TEST_F(ColorSchemeTest, HighlightStyles)
{
    auto scheme = Scheme(0);
    std::string out = "old";
    scheme->WriteHighlightStyles(out, "");
    // The text is replaced, not appended to: "old" is gone and the eight lines are the whole
    // output.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "    TD.hy1 { background: #ffffcc; }\n");
    scheme->WriteHighlightStyles(out, ".chart ");
    // The prefix goes between the indent and the selector: four blanks, the seven characters of
    // ".chart " and the T of TD make the 12 compared.
    EXPECT_EQ(out.substr(0, 12), "    .chart T");
}

} // namespace
