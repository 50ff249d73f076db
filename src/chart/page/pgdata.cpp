/*
 * Carries a chart's page setup from creation to storage and checks it. A new page setup takes its
 * print options from the INI file; Write packs the members into the version 6 form, and Read
 * unpacks versions 1 to 6, filling gaps of old versions from the same options. The stored form has
 * no field names, so Read and Write must keep the same order of fields. Neither of them calls
 * CheckPageSetup, so a page setup that was read can still fail the check.
 */
#include "chart/page/pgdata.h"

#include "platform/gxapp.h"
#include "platform/profile.h"

#include <bit>
#include <cmath>

namespace {

std::uint32_t FloatBits(float v) { return std::bit_cast<std::uint32_t>(v); }
float BitsFloat(std::uint32_t v) { return std::bit_cast<float>(v); }

void ReadMargin(ipstream& is, float& margin)
{
    // The four bytes are consumed even when the value is refused, so the next margin is still read
    // from its own place.
    const float v = BitsFloat(is.readU32());
    if (!is.fail() && std::isfinite(v))
        margin = v;
}

} // namespace

PrintPreferences PrintPreferences::Read()
{
    PrintPreferences p;
    // Without an application object there is no INI path; the member defaults then stand, and they
    // equal the fallbacks passed below.
    const gxApp* app = gxApp::Instance();
    if (!app)
        return p;
    const std::string& ini = app->IniPath();
    p.printFirstColumn = GetPrivateProfileInt("Preferences", "PrintFirstCol", 1, ini);
    p.printRowNumbers = GetPrivateProfileInt("Preferences", "PrintRowNums", 1, ini);
    p.pageBreak = GetPrivateProfileInt("Preferences", "PrintPageBreak", 0, ini);
    p.shaded = GetPrivateProfileInt("Preferences", "PrintShaded", 1, ini);
    p.shadeLevel = GetPrivateProfileInt("Preferences", "ShadeLevel", 10, ini);
    p.vertLines = GetPrivateProfileInt("Preferences", "PrintVertLines", 0, ini);
    return p;
}

PgData::PgData()
{
    const PrintPreferences p = PrintPreferences::Read();
    printFirstColumn = p.printFirstColumn;
    // Reduced to 0 or 1 before it goes into a byte member, where a setting of 256 would otherwise
    // be cut to 0.
    printRowNumbers = p.printRowNumbers != 0 ? 1 : 0;
    pageBreakOnSort = p.pageBreak;
    shadedRows = p.shaded;
    shadeLevel = p.shadeLevel;
    linesBetweenColumns = p.vertLines != 0 ? 1 : 0;
}

PgData::PgData(const PgData& other) : Streamable()
{
    *this = other;
    // Must follow the assignment, which copies the flag too. As operator== compares the flag, a
    // copy of a page setup with the flag set is unequal to its source.
    changedCellsColoring = 0;
}

bool PgData::operator==(const PgData& o) const
{
    // growth takes part, so the same settings with growth 1, as after reading an old version, and
    // with growth 0 are unequal.
    return growth == o.growth && orientation == o.orientation && paperSize == o.paperSize &&
           scalePercent == o.scalePercent && pagesWide == o.pagesWide &&
           scalingMode == o.scalingMode && printFirstColumn == o.printFirstColumn &&
           printRowNumbers == o.printRowNumbers && pageBreakOnSort == o.pageBreakOnSort &&
           shadedRows == o.shadedRows && shadeLevel == o.shadeLevel &&
           linesBetweenColumns == o.linesBetweenColumns && marginUnits == o.marginUnits &&
           topMargin == o.topMargin && bottomMargin == o.bottomMargin &&
           leftMargin == o.leftMargin && rightMargin == o.rightMargin &&
           changedCellsColoring == o.changedCellsColoring;
}

void PgData::Write(opstream& os) const
{
    auto w = [&](int v) { os.writeU16(static_cast<std::uint16_t>(v & 0xFFFF)); };
    w(orientation);
    w(paperSize);
    w(scalePercent);
    w(pagesWide);
    w((printFirstColumn ? 1 : 0) | (printRowNumbers ? 2 : 0));
    w(pageBreakOnSort);
    // Each nonzero member sets its bit: shaded rows and changed-cells colouring without lines give
    // 1 | 0x10 = 17.
    w((shadedRows ? 1 : 0) | (linesBetweenColumns ? 2 : 0) | (changedCellsColoring ? 0x10 : 0));
    w(shadeLevel);
    w(scalingMode);
    w(marginUnits);
    os.writeU32(FloatBits(topMargin));
    os.writeU32(FloatBits(bottomMargin));
    os.writeU32(FloatBits(leftMargin));
    os.writeU32(FloatBits(rightMargin));
}

void PgData::Read(ipstream& is, std::uint16_t v)
{
    if (v < 6)
        growth = 1;
    // Only versions below 6 use prefs, so the INI file is left alone for version 6.
    const PrintPreferences prefs = (v < 6) ? PrintPreferences::Read() : PrintPreferences();
    orientation = is.readU16();
    paperSize = is.readU16();
    scalePercent = is.readU16();
    pagesWide = is.readU16();
    const int flags1 = is.readU16();
    // Up to version 4 the whole word is the first-column setting, so the row numbers have to come
    // from the preferences.
    if (v > 4) {
        printFirstColumn = flags1 & 1;
        printRowNumbers = (flags1 & 2) ? 1 : 0;
    } else {
        printFirstColumn = flags1;
        printRowNumbers = prefs.printRowNumbers != 0 ? 1 : 0;
    }
    pageBreakOnSort = is.readU16();
    const int flags2 = is.readU16();
    // Up to version 4 the whole word is the shading setting. In version 5 the word is read only to
    // keep the position, and shading and lines come from the preferences.
    if (v <= 4) {
        shadedRows = flags2;
        linesBetweenColumns = prefs.vertLines != 0 ? 1 : 0;
    } else if (v == 5) {
        shadedRows = prefs.shaded;
        linesBetweenColumns = prefs.vertLines != 0 ? 1 : 0;
    } else {
        shadedRows = flags2 & 1;
        linesBetweenColumns = (flags2 & 2) ? 1 : 0;
        changedCellsColoring = (flags2 & 0x10) ? 1 : 0;
    }
    // Versions 1 to 3 have no shade level word; reading one here would shift every field after it.
    if (v < 4)
        shadeLevel = prefs.shadeLevel;
    else
        shadeLevel = is.readU16();
    // Version 1 ends here and has no scaling mode, so the page count decides: 2 pages wide gives
    // kFitToPages, 0 gives kAdjustToScale.
    if (v < 2) {
        scalingMode = pagesWide != 0 ? kFitToPages : kAdjustToScale;
        return;
    }
    scalingMode = is.readU16();
    // Version 2 ends with the scaling mode; units and margins keep their values.
    if (v == 2)
        return;
    marginUnits = is.readU16();
    ReadMargin(is, topMargin);
    ReadMargin(is, bottomMargin);
    ReadMargin(is, leftMargin);
    ReadMargin(is, rightMargin);
}

opstream& operator<<(opstream& os, const PgData& page)
{
    os.writeObject(page);
    return os;
}

ipstream& operator>>(ipstream& is, PgData& page)
{
    is.readObject(page);
    return is;
}

std::string PageSetupProblemText(PageSetupProblem problem)
{
    switch (problem) {
    case PageSetupProblem::None:
        return {};
    case PageSetupProblem::TopBottomTooLarge:
        return "Settings you chose for the top and bottom margins \nare too large for the length "
               "of the page.";
    case PageSetupProblem::LeftRightTooLarge:
        return "Settings you chose for the left and right margins \nare too large for the width "
               "of the page.";
    case PageSetupProblem::NegativeMargin:
        return "Margins cannot be negative.";
    case PageSetupProblem::ScaleNotValid:
        return "Number is not valid";
    case PageSetupProblem::NoPaperSize:
        return "Please choose a paper size.";
    }
    return {};
}

int PageSetupProblemMargin(PageSetupProblem problem)
{
    switch (problem) {
    case PageSetupProblem::TopBottomTooLarge:
    case PageSetupProblem::NegativeMargin:
        // The problem does not say which margin is negative, so the top one stands for all four.
        return 0;
    case PageSetupProblem::LeftRightTooLarge:
        return 2;
    default:
        return -1;
    }
}

PageSetupProblem CheckPageSetup(const PgData& page, const std::optional<PaperExtent>& paper)
{
    // Margins come before the paper, so a negative one is reported even without a paper size. NaN
    // needs the isfinite test, since NaN < 0 is false.
    const float margins[] = {page.topMargin, page.bottomMargin, page.leftMargin, page.rightMargin};
    for (float m : margins)
        if (!std::isfinite(m) || m < 0)
            return PageSetupProblem::NegativeMargin;
    if (!paper || paper->width <= 0 || paper->height <= 0)
        return PageSetupProblem::NoPaperSize;
    // 254 tenths of a millimetre are one inch: Letter in landscape gives 2159 / 254 = 8.5
    // vertically and 2794 / 254 = 11 horizontally. Any orientation but kPortrait counts as
    // landscape.
    const bool portrait = page.orientation == PgData::kPortrait;
    const double vertical = (portrait ? paper->height : paper->width) / 254.0;
    const double horizontal = (portrait ? paper->width : paper->height) / 254.0;
    // Margins that exactly fill the page pass, such as 4 and 4.5 on 8.5 inches.
    if (static_cast<double>(page.topMargin) + page.bottomMargin > vertical)
        return PageSetupProblem::TopBottomTooLarge;
    if (static_cast<double>(page.leftMargin) + page.rightMargin > horizontal)
        return PageSetupProblem::LeftRightTooLarge;
    const int value = page.scalingMode == PgData::kFitToPages ? page.pagesWide : page.scalePercent;
    if (value < 1)
        return PageSetupProblem::ScaleNotValid;
    return PageSetupProblem::None;
}
