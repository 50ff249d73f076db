/*
 * Finds the colours and CSS classes of cells and rows in two layers: the colouring mode gives the
 * base, and the cell's highlight, when switched on, then covers or darkens it. The mode is a copy
 * taken from the page setup, so a change there shows only after DeriveMode or ToggleMode. The
 * colour getters return a pointer to one shared member and the class getter one into a shared
 * string, so a caller must use or copy each result before asking for the next.
 */
#include "chart/colors/chartcolorscheme.h"

#include "chart/cells/chartcell.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "platform/gxapp.h"
#include "platform/profile.h"

#include <cstdio>

namespace {

struct StatusColors {
    COLORREF cell;
    COLORREF header;
    COLORREF printed;
    const char* css;
};

// Indexed by StatusColorIndex. Entry 2 has a white cell under the header colour of entry 1: the
// row shows a change while this cell has none.
constexpr StatusColors kStatus[5] = {
    {RGB(255, 255, 255), RGB(204, 204, 204), RGB(255, 255, 255), nullptr},
    {RGB(193, 224, 228), RGB(177, 208, 212), RGB(193, 224, 228), "changed"},
    {RGB(255, 255, 255), RGB(177, 208, 212), RGB(255, 255, 255), nullptr},
    {RGB(228, 206, 232), RGB(212, 190, 216), RGB(228, 206, 232), "data_added"},
    {RGB(212, 229, 191), RGB(196, 213, 175), RGB(212, 229, 191), "new"},
};

struct HighlightRow {
    COLORREF color;
    const char* css;
};

constexpr HighlightRow kHighlights[ChartColorScheme::kHighlightRows] = {
    {RGB(255, 255, 255), nullptr}, {RGB(255, 255, 204), "hy1"}, {RGB(255, 241, 155), "hy2"},
    {RGB(251, 230, 134), "hy3"},   {RGB(255, 242, 45), "hy4"},  {RGB(249, 221, 48), "hy5"},
    {RGB(249, 234, 208), "hy6"},   {RGB(242, 210, 170), "hy7"}, {RGB(232, 180, 153), "hy8"},
};

// The mask drops the flag bits. An index past the table falls back to entry 1, so the limit 8 must
// stay the last index of kHighlights.
const HighlightRow& HighlightFor(std::uint32_t highlight)
{
    std::uint32_t index = highlight & 0xFFFFFF;
    if (index > 8)
        index = 1;
    return kHighlights[index];
}

// Darkens c by as much as h lies below 255 and stops at 0. The shading's blue 237 under a
// highlight blue of 204 gives 237 - 51 = 186.
int Blend(int c, int h)
{
    if (h == 255)
        return c;
    const int v = c - (255 - h);
    return v < 0 ? 0 : v;
}

} // namespace

ChartColorScheme::ChartColorScheme(ChartModelHost* host) : host_(host)
{
    const gxApp* app = gxApp::Instance();
    highlightOn_ = !app || GetPrivateProfileInt("Color", "HighlightOn", 1, app->IniPath()) != 0;
    DeriveMode();
}

void ChartColorScheme::DeriveMode()
{
    const PgData* page = host_ ? host_->GetPageSetup() : nullptr;
    if (!page)
        mode_ = kPlain;
    else if (page->changedCellsColoring)
        mode_ = kChangedCells;
    else
        mode_ = page->shadedRows != 0 ? kShaded : kPlain;
}

bool ChartColorScheme::ToggleMode(int mode)
{
    PgData* page = host_ ? host_->GetPageSetup() : nullptr;
    // The new flag is the opposite of the current mode. Switching it off lets DeriveMode fall back
    // to shaded or plain, as shadedRows says.
    if (mode == kChangedCells && page)
        page->changedCellsColoring = mode_ != kChangedCells ? 1 : 0;
    DeriveMode();
    if (host_) {
        host_->WritePageSetup();
        host_->SetDocumentModified();
    }
    return true;
}

bool ChartColorScheme::SetHighlightOn(bool on)
{
    if (on == highlightOn_)
        return false;
    highlightOn_ = on;
    return true;
}

// A null cell asks for the row as a whole, as the row header does. Status 2 gives 4 whatever the
// mark; status 3 gives 1 or 3 for a cell marked 1 or 2, and 2 for other cells and for the row
// itself.
int ChartColorScheme::StatusColorIndex(int, const Row* row, const ChartCell* cell)
{
    if (!row)
        return 0;
    const int mark = cell ? cell->GetChangeMark() : -1;
    switch (row->GetStatus()) {
    case 2:
        return 4;
    case 3:
        if (mark == 1)
            return 1;
        if (mark == 2)
            return 3;
        return 2;
    case 5:
        return (!cell || mark == 2) ? 3 : 0;
    default:
        return 0;
    }
}

const COLORREF* ChartColorScheme::GetCellColor(int displayNumber, const Row* row,
                                               const ChartCell* cell)
{
    COLORREF c = RGB(255, 255, 255);
    if (mode_ == kShaded && displayNumber % 2 == 0)
        c = kShading;
    else if (mode_ == kChangedCells)
        c = kStatus[StatusColorIndex(displayNumber, row, cell)].cell;
    if (highlightOn_ && cell) {
        const auto h = static_cast<std::uint32_t>(cell->GetHighlight());
        // An explicit colour holds red in its high byte, the reverse of a COLORREF, so its
        // channels are taken apart: 0x1FF8000 gives red 255, green 128, blue 0. This flag is
        // tested first and wins if both are set.
        if (h & ChartCell::kHighlightColor) {
            c = RGB((h >> 16) & 0xFF, (h >> 8) & 0xFF, h & 0xFF);
        } else if (h & ChartCell::kHighlightIndexed) {
            const COLORREF hc = HighlightFor(h).color;
            // Over status colours the highlight replaces the base; in the other modes it is
            // blended in, so shading still shows through.
            if (mode_ == kChangedCells)
                c = hc;
            else
                c = RGB(Blend(GetRValue(c), GetRValue(hc)), Blend(GetGValue(c), GetGValue(hc)),
                        Blend(GetBValue(c), GetBValue(hc)));
        }
    }
    color_ = c;
    return &color_;
}

const COLORREF* ChartColorScheme::GetRowHeaderColor(const Row* row)
{
    color_ = mode_ == kChangedCells ? kStatus[StatusColorIndex(0, row, nullptr)].header
                                    : RGB(192, 192, 192);
    return &color_;
}

const COLORREF* ChartColorScheme::GetRowColor(int displayNumber, const Row* row)
{
    COLORREF c = RGB(255, 255, 255);
    if (mode_ == kShaded && displayNumber % 2 != 0)
        c = kShading;
    else if (mode_ == kChangedCells)
        c = kStatus[StatusColorIndex(displayNumber, row, nullptr)].printed;
    color_ = c;
    return &color_;
}

const char* ChartColorScheme::GetCellCssClass(int displayNumber, const Row* row,
                                              const ChartCell* cell)
{
    cssClass_.clear();
    if (mode_ == kChangedCells) {
        const char* css = kStatus[StatusColorIndex(displayNumber, row, cell)].css;
        if (css)
            cssClass_ = css;
    }
    // The highlight's class replaces the status class. An explicit colour has no style of its own
    // and is exported as "hy2"; index 0 has no class, so it clears the status class and the result
    // is null.
    if (highlightOn_ && cell) {
        const auto h = static_cast<std::uint32_t>(cell->GetHighlight());
        if (h & ChartCell::kHighlightColor) {
            cssClass_ = "hy2";
        } else if (h & ChartCell::kHighlightIndexed) {
            const char* css = HighlightFor(h).css;
            cssClass_ = css ? css : "";
        }
    }
    return cssClass_.empty() ? nullptr : cssClass_.c_str();
}

void ChartColorScheme::WriteHighlightStyles(std::string& out, const std::string& prefix) const
{
    out.clear();
    for (const HighlightRow& row : kHighlights) {
        if (!row.css)
            continue;
        char line[128];
        // The channels go out as red, green, blue, the order CSS reads, so entry 1 gives #ffffcc.
        // Printing the COLORREF as one number would swap red and blue.
        std::snprintf(line, sizeof line, "TD.%s { background: #%02x%02x%02x; }\n", row.css,
                      GetRValue(row.color), GetGValue(row.color), GetBValue(row.color));
        out += "    ";
        out += prefix;
        out += line;
    }
}
