/*
 * Keeps the font list in its table, each font as an entry word and a record of fixed size. Writing
 * places the modified fonts at their list positions and clears their flags. Reading replaces the
 * list's content with the stored fonts.
 */
#include "chart/sections/fontsection.h"

#include "chart/fonts/font.h"
#include "chart/sections/sectionentries.h"

namespace {
// The 2 is the entry word; with a 50-byte record an entry takes 52 bytes.
constexpr std::int64_t kStoredFontEntry = 2 + static_cast<std::int64_t>(kFontRecordSize);
}

bool WriteFonts(ChartDocHeader& header, FontList& fonts, bool all)
{
    // Checked before TableOfAtLeast makes the table: a new table has nothing stored in it, so
    // unmodified fonts must be written too.
    if (!header.Table(kFontTable))
        all = true;
    if (!TableOfAtLeast(header, kFontTable, fonts.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < fonts.Count(); ++i) {
        Font* font = fonts.GetFont(i);
        if (!all && !font->IsModified())
            continue;
        // A font that did not reach the file stays modified, so the next write tries it again.
        if (PlaceFont(header, *font, i) == ChartDocHeader::Placement::Failed)
            ok = false;
        else
            font->SetModified(0);
    }
    return ok;
}

ChartDocHeader::Placement PlaceFont(ChartDocHeader& header, const Font& font, int index)
{
    const StreamTable* t = header.Table(kFontTable);
    const bool append = !t || t->Get(index) == 0;
    return header.PlaceEntry(kFontTable, index, [&](opstream& os) {
        WriteEntryWord(os, index);
        // Font::Write reports failure by its result, so it is passed on to the stream for
        // PlaceEntry to see.
        if (!font.Write(os))
            os.setFail();
    }, append, kStoredFontEntry);
}

bool WriteFont(ChartDocHeader& header, const Font& font, int index)
{
    return PlaceFont(header, font, index) == ChartDocHeader::Placement::Appended;
}

bool ReadFonts(ChartDocHeader& header, FontList& fonts)
{
    const StreamTable* t = header.Table(kFontTable);
    if (!t)
        return false;
    fonts.Flush();
    for (int i = 0; i < t->Capacity(); ++i) {
        ipstream* is = OpenStoredEntry(header, kFontTable, i);
        if (!is)
            continue;
        Font font;
        if (font.Read(*is))
            fonts.FindOrAdd(font.Get(), false);
    }
    return true;
}
