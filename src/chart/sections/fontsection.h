#pragma once
// The fonts, table 4: the font at list position i at entry i, its entry word followed by the
// fixed 50-byte font record (no object framing).

#include "chart/file/chartdocheader.h"

class Font;
class FontList;

// Makes the font table (one entry per font, all written) when it is absent, or grows it to
// the font count; writes every modified font (every one when all) and clears their flags.
bool WriteFonts(ChartDocHeader& header, FontList& fonts, bool all);
// Where the font went (Failed when it did not reach the file).
ChartDocHeader::Placement PlaceFont(ChartDocHeader& header, const Font& font, int index);
// Appended when the entry is 0, else in place (a font record never changes size). Returns
// whether it was appended.
bool WriteFont(ChartDocHeader& header, const Font& font, int index);
// Empties the list and adds every stored font, unmarked; false without a font table.
bool ReadFonts(ChartDocHeader& header, FontList& fonts);
