/*
 * Tests how a page setup starts out, survives storing and is checked before use. PgData objects
 * take their first values from the preferences when constructed, so a test that needs settings
 * writes the ini text first. StoreObject and LoadObject carry a page setup through its current
 * stored form, while OldPageBytes builds versions 1 to 6 by hand from an OldPage, which lets the
 * tests see which members come from the bytes, which from the settings and which stay as they
 * were. The last tests give finished setups and a paper extent to CheckPageSetup and compare the
 * problem it names.
 */
#include "chart/page/pgdata.h"

#include "chartmodeltesting.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

class PgDataTest : public ChartModelTest {};

// The stored form of a page setup of an older version, word by word as that version wrote it.
struct OldPage {
    // Paper, scale, pages wide, page break and shade differ from what a new PgData holds, so a
    // word that is skipped or read from the wrong place shows up in a test.
    int orientation = 1, paper = 9, scale = 80, pagesWide = 3, flags1 = 1, pageBreak = 1,
        flags2 = 1, shade = 20, scaling = 1, units = 12;
    // The order is top, bottom, left, right.
    float margins[4] = {1.0f, 0.75f, 0.5f, 0.125f};
};

std::string OldPageBytes(std::uint16_t version, const OldPage& p)
{
    StoredBytes b;
    b.Begin("PgData", version);
    // These seven words are in the stored form of every version; the later additions follow them.
    b.U16(p.orientation).U16(p.paper).U16(p.scale).U16(p.pagesWide).U16(p.flags1)
        .U16(p.pageBreak).U16(p.flags2);
    // The conditions follow the position in the stream, not the age of the word: shade came with
    // version 4 but stands before the scaling word of version 2. The data is 14 bytes long in
    // version 1, 16 in version 2, 34 in version 3 and 36 from version 4 on.
    if (version >= 4)
        b.U16(p.shade);
    if (version >= 2)
        b.U16(p.scaling);
    if (version >= 3) {
        b.U16(p.units);
        // Margins go out as raw 32-bit patterns, so NaN and infinity reach the reader unchanged.
        for (float m : p.margins)
            b.U32(std::bit_cast<std::uint32_t>(m));
    }
    return b.End().bytes;
}

TEST_F(PgDataTest, NewPageSetupDefaults)
{
    PgData page;
    EXPECT_EQ(page.orientation, PgData::kLandscape);
    EXPECT_EQ(page.scalingMode, PgData::kAdjustToScale);
    EXPECT_EQ(page.scalePercent, 100);
    EXPECT_EQ(page.pagesWide, 1);
    // -1 means that no paper size was chosen, which HasPaperSize reports.
    EXPECT_EQ(page.paperSize, -1);
    EXPECT_FALSE(page.HasPaperSize());
    EXPECT_EQ(page.marginUnits, PgData::kUnitsInches);
    EXPECT_FLOAT_EQ(page.topMargin, 0.5f);
    EXPECT_FLOAT_EQ(page.bottomMargin, 0.25f);
    EXPECT_FLOAT_EQ(page.leftMargin, 0.25f);
    EXPECT_FLOAT_EQ(page.rightMargin, 0.25f);
    EXPECT_EQ(page.printFirstColumn, 1);
    EXPECT_EQ(page.printRowNumbers, 1);
    EXPECT_EQ(page.pageBreakOnSort, 0);
    EXPECT_EQ(page.shadedRows, 1);
    EXPECT_EQ(page.shadeLevel, 10);
    EXPECT_EQ(page.linesBetweenColumns, 0);
    EXPECT_EQ(page.changedCellsColoring, 0);
    EXPECT_EQ(page.growth, 0);
}

TEST_F(PgDataTest, DefaultsFromPreferences)
{
    // Values other than 0 and 1 are used on purpose: the flags given as 5 and 7 must come out as
    // 1, while ShadeLevel keeps its number.
    WriteIni("[Preferences]\nPrintFirstCol=0\nPrintRowNums=5\nPrintPageBreak=1\nPrintShaded=0\n"
             "ShadeLevel=20\nPrintVertLines=7\n");
    PgData page;
    EXPECT_EQ(page.printFirstColumn, 0);
    EXPECT_EQ(page.printRowNumbers, 1);
    EXPECT_EQ(page.pageBreakOnSort, 1);
    EXPECT_EQ(page.shadedRows, 0);
    EXPECT_EQ(page.shadeLevel, 20);
    EXPECT_EQ(page.linesBetweenColumns, 1);
}

TEST_F(PgDataTest, CopyLeavesTheChangedCellsFlagClear)
{
    PgData page;
    // The copy constructor drops this one flag but takes over margins and growth. Code that needs
    // the flag in a copy has to set it again, as the round trip test does.
    page.changedCellsColoring = 1;
    page.topMargin = 2;
    page.growth = 3;
    PgData copy(page);
    EXPECT_EQ(copy.changedCellsColoring, 0);
    EXPECT_FLOAT_EQ(copy.topMargin, 2);
    EXPECT_EQ(copy.growth, 3);
}

TEST_F(PgDataTest, RoundTripOfVersion6)
{
    struct Case {
        const char* name;
        std::function<void(PgData&)> set;
    };
    const Case cases[] = {
        {"defaults", [](PgData&) {}},
        {"portrait letter fit", [](PgData& p) {
             p.orientation = 1;
             p.paperSize = 1;
             p.scalingMode = 1;
             p.pagesWide = 4;
         }},
        {"every flag set", [](PgData& p) {
             p.printFirstColumn = 1;
             p.printRowNumbers = 1;
             p.pageBreakOnSort = 1;
             p.shadedRows = 1;
             p.linesBetweenColumns = 1;
             p.changedCellsColoring = 1;
             p.shadeLevel = 5;
         }},
        {"every flag clear", [](PgData& p) {
             // The two flags not named here, page break and changed cells, are already 0 in a new
             // PgData.
             p.printFirstColumn = 0;
             p.printRowNumbers = 0;
             p.shadedRows = 0;
             p.linesBetweenColumns = 0;
         }},
        {"centimetres and odd margins", [](PgData& p) {
             p.marginUnits = 12;
             p.topMargin = 1.0f / 3;
             p.bottomMargin = 0;
             p.leftMargin = 7.25f;
             p.rightMargin = 0.01f;
         }},
    };
    for (const Case& c : cases) {
        PgData page;
        c.set(page);
        PgData back;
        // A value no case uses, so a read that leaves the orientation alone is noticed.
        back.orientation = 99;
        LoadObject(StoreObject(page), back);
        PgData expected(page);
        // Copying cleared this flag, so it is put back before the comparison.
        expected.changedCellsColoring = page.changedCellsColoring;
        if (expected.paperSize == -1)
            expected.paperSize = 65535; // words read back zero-extended
        EXPECT_TRUE(back == expected) << c.name;
        // A setup read from the current version needs no growth.
        EXPECT_EQ(back.growth, 0) << c.name;
    }
}

TEST_F(PgDataTest, PaperSizeMinusOneReadsBackAs65535AndNamesNoPaper)
{
    PgData page;
    PgData back;
    LoadObject(StoreObject(page), back);
    EXPECT_EQ(back.paperSize, 65535);
    // The signed reading turns the stored word 0xFFFF back into -1, so "no paper" is still
    // recognised after a load.
    EXPECT_EQ(back.PaperSizeSigned(), -1);
    EXPECT_FALSE(back.HasPaperSize());
}

TEST_F(PgDataTest, OlderVersions)
{
    WriteIni("[Preferences]\nPrintRowNums=1\nPrintShaded=0\nShadeLevel=5\nPrintVertLines=1\n");
    const OldPage p;
    // The same OldPage goes through each version, so differences in the result come from the
    // version number alone.
    for (std::uint16_t v = 1; v <= 6; ++v) {
        PgData page;
        page.scalingMode = 77; // kept when not read (never: every version sets it)
        page.marginUnits = 55;
        page.topMargin = 9;
        LoadObject(OldPageBytes(v, p), page);
        SCOPED_TRACE(v);
        // Growth is 1 for versions 4 and 5 too, although their bytes are as long as those of
        // version 6.
        EXPECT_EQ(page.growth, v < 6 ? 1 : 0);
        EXPECT_EQ(page.orientation, 1);
        EXPECT_EQ(page.paperSize, 9);
        EXPECT_EQ(page.scalePercent, 80);
        EXPECT_EQ(page.pagesWide, 3);
        EXPECT_EQ(page.pageBreakOnSort, 1);
        EXPECT_EQ(page.printFirstColumn, 1);
        EXPECT_EQ(page.printRowNumbers, v > 4 ? 0 : 1); // flag bit 1 clear; settings say 1
        // The second flag word is 1 throughout but is read differently. Up to version 4 shaded
        // rows come out as 1 against PrintShaded=0, in version 5 they follow that setting, and in
        // version 6 the word turns shading on and leaves the column lines off although
        // PrintVertLines is 1.
        if (v <= 4) {
            EXPECT_EQ(page.shadedRows, 1);
            EXPECT_EQ(page.linesBetweenColumns, 1);
        } else if (v == 5) {
            EXPECT_EQ(page.shadedRows, 0); // from PrintShaded
            EXPECT_EQ(page.linesBetweenColumns, 1);
        } else {
            EXPECT_EQ(page.shadedRows, 1);
            EXPECT_EQ(page.linesBetweenColumns, 0);
        }
        // Before version 4 no shade is stored, so the ShadeLevel setting of 5 stands.
        EXPECT_EQ(page.shadeLevel, v < 4 ? 5 : 20);
        // Version 1 has no scaling word; the mode is derived from pages wide, here 3.
        if (v < 2)
            EXPECT_EQ(page.scalingMode, PgData::kFitToPages); // pages wide not 0
        else
            EXPECT_EQ(page.scalingMode, 1);
        // Versions 1 and 2 hold no units or margins, and loading leaves the members' earlier
        // values 55 and 9 in place.
        if (v < 3) {
            EXPECT_EQ(page.marginUnits, 55);
            EXPECT_FLOAT_EQ(page.topMargin, 9);
        } else {
            EXPECT_EQ(page.marginUnits, 12);
            EXPECT_FLOAT_EQ(page.topMargin, 1.0f);
            EXPECT_FLOAT_EQ(page.rightMargin, 0.125f);
        }
    }
}

TEST_F(PgDataTest, OldWordFiveIsThePrintFirstColumnMember)
{
    OldPage p;
    // Version 4 takes the whole word, 3, as the member. From version 5 it is a set of bits, and 3
    // has both bit 0 (first column) and bit 1 (row numbers) set.
    p.flags1 = 3;
    PgData page;
    LoadObject(OldPageBytes(4, p), page);
    EXPECT_EQ(page.printFirstColumn, 3);
    LoadObject(OldPageBytes(5, p), page);
    EXPECT_EQ(page.printFirstColumn, 1);
    EXPECT_EQ(page.printRowNumbers, 1);
}

TEST_F(PgDataTest, VersionOneWithoutPagesWideAdjustsToScale)
{
    OldPage p;
    p.pagesWide = 0;
    PgData page;
    LoadObject(OldPageBytes(1, p), page);
    EXPECT_EQ(page.scalingMode, PgData::kAdjustToScale);
}

TEST_F(PgDataTest, VersionSixIsWrittenAfterAnOldOne)
{
    PgData page;
    LoadObject(OldPageBytes(5, OldPage()), page);
    EXPECT_EQ(page.growth, 1);
    const std::string bytes = StoreObject(page);
    EXPECT_EQ(bytes.size(), OldPageBytes(6, OldPage()).size());
    // The version follows two bytes and the six letters of "PgData", hence offset 8, low byte
    // first. The explicit length keeps the zero byte in the string.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x06\x00", 2));
}

TEST_F(PgDataTest, StoredMarginsThatAreNoNumbersAreNotTaken)
{
    OldPage p;
    // Margins are judged one by one: the top and right keep their defaults, while the finite 0.75
    // between them is taken.
    p.margins[0] = std::numeric_limits<float>::quiet_NaN();
    p.margins[3] = std::numeric_limits<float>::infinity();
    PgData page;
    LoadObject(OldPageBytes(6, p), page);
    EXPECT_FLOAT_EQ(page.topMargin, 0.5f);
    EXPECT_FLOAT_EQ(page.bottomMargin, 0.75f);
    EXPECT_FLOAT_EQ(page.rightMargin, 0.25f);
}

TEST_F(PgDataTest, HostileBytes)
{
    PgData page;
    EXPECT_GT(RunHostileObjectReads<PgData>(StoreObject(page)), 0);
    // Versions 1 to 5 are each read differently, so each form is tried as well.
    for (std::uint16_t v = 1; v < 6; ++v)
        RunHostileObjectReads<PgData>(OldPageBytes(v, OldPage()));
}

// --- Checks before committing ---

const PaperExtent kLetter{2159, 2794};

TEST_F(PgDataTest, MarginsAreCheckedAgainstThePageInItsOrientation)
{
    PgData page;
    page.orientation = PgData::kPortrait;
    // Paper extents count 254 units to the inch, so kLetter is 8.5 by 11 inches in portrait. Here
    // 6 + 5.5 = 11.5 exceeds the height of 11.
    page.topMargin = 6;
    page.bottomMargin = 5.5f;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::TopBottomTooLarge);
    // 6 + 5 is exactly 11: margins that use up the whole page still pass.
    page.bottomMargin = 5;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::None);
    // Landscape swaps the extents, so the same 11 inches now face a height of 8.5.
    page.orientation = PgData::kLandscape;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::TopBottomTooLarge);
    page.topMargin = page.bottomMargin = 0.5f;
    page.leftMargin = 6;
    page.rightMargin = 5;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::None); // 11 inches wide
    page.orientation = PgData::kPortrait;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::LeftRightTooLarge);
}

TEST_F(PgDataTest, ZeroScaleNegativeMarginsAndMissingPaperAreRefused)
{
    PgData page;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::None);
    EXPECT_EQ(CheckPageSetup(page, std::nullopt), PageSetupProblem::NoPaperSize);
    // An extent of zero counts as no paper, just like a missing one.
    EXPECT_EQ(CheckPageSetup(page, PaperExtent{0, 0}), PageSetupProblem::NoPaperSize);
    page.scalePercent = 0;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::ScaleNotValid);
    page.scalingMode = PgData::kFitToPages; // the scale in use is now pages wide
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::None);
    page.pagesWide = 0;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::ScaleNotValid);
    page.pagesWide = 1;
    page.leftMargin = -0.25f;
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::NegativeMargin);
    // NaN compares false with everything, so a plain test for less than zero would let it through;
    // the check has to catch it as well.
    page.leftMargin = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CheckPageSetup(page, kLetter), PageSetupProblem::NegativeMargin);
    for (auto problem : {PageSetupProblem::TopBottomTooLarge, PageSetupProblem::LeftRightTooLarge,
                         PageSetupProblem::NegativeMargin, PageSetupProblem::ScaleNotValid,
                         PageSetupProblem::NoPaperSize})
        EXPECT_FALSE(PageSetupProblemText(problem).empty());
    EXPECT_TRUE(PageSetupProblemText(PageSetupProblem::None).empty());
}

} // namespace
