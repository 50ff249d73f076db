#pragma once
// A chart's page setup: orientation, paper, scaling, what the chart printout
// prints and how, and the margins; it also carries the colour scheme's "changed cells" mode.
// Stored in entry 4 of table 0 of the chart file, copied into templates, read by
// the printer and the chart printout. The page setup dialog is chart/ui/pagesetdlg.h.
//
// Persistent object "PgData", class version 6 (16-bit little-endian words): orientation, paper
// size, scale percent, pages wide, flags (bit 0 print first column, bit 1 print row numbers),
// page break on sort value, flags (bit 0 shaded rows, bit 1 lines between columns, bit 4
// changed-cells colouring), shade level, scaling mode, margin units, then the top, bottom,
// left and right margins as 4-byte IEEE single values. Versions 1 to 5 are read (see Read).
//
// Page setups are checked before anything of them is committed: CheckPageSetup refuses a
// scale or page count of 0, negative or unreadable margins, margins larger than the page and
// a missing paper size, each with its message.

#include "platform/pstream.h"

#include <cstdint>
#include <optional>
#include <string>

class PgData : public Streamable {
public:
    static constexpr const char* kStreamableName = "PgData";
    static constexpr std::uint16_t kVersion = 6;

    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;
    static constexpr int kFitToPages = 1;
    static constexpr int kAdjustToScale = 2;
    static constexpr int kUnitsInches = 11;
    static constexpr int kUnitsCentimetres = 12;
    static constexpr int kPrinterDefaultPaper = -1;

    // A new page setup: the defaults, the print options from [Preferences] of
    // the program's INI file (read now).
    PgData();
    // Copies every member except the changed-cells flag, which the copy starts clear.
    PgData(const PgData& other);
    PgData& operator=(const PgData& other) = default; // copies every member

    // --- Members ---
    int growth = 0;
    int orientation = kLandscape;
    int paperSize = kPrinterDefaultPaper; // as stored: a stored -1 reads back as 65535
    int scalePercent = 100;
    int pagesWide = 1;
    int scalingMode = kAdjustToScale;
    int printFirstColumn = 1;
    std::uint8_t printRowNumbers = 1;
    int pageBreakOnSort = 0;
    int shadedRows = 1;
    int shadeLevel = 10;
    std::uint8_t linesBetweenColumns = 0;
    int marginUnits = kUnitsInches;
    float topMargin = 0.5f;
    float bottomMargin = 0.25f;
    float leftMargin = 0.25f;
    float rightMargin = 0.25f;
    std::uint8_t changedCellsColoring = 0;

    // The paper size as the signed 16-bit value its users take it for (65535 gives -1).
    int PaperSizeSigned() const { return static_cast<std::int16_t>(paperSize & 0xFFFF); }
    // Whether a paper size is chosen (above -1 as a signed 16-bit value).
    bool HasPaperSize() const { return PaperSizeSigned() > -1; }

    // Streamable.
    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    // Reads version 1 to 6 into this page setup; below 6 the growth counter becomes 1 so that
    // the next write appends the version-6 form. Members an old version lacks come from the
    // settings or keep their values. A stored margin that is no finite number
    // (NaN, infinity) is not taken: the margin keeps its value.
    void Read(ipstream& is, std::uint16_t version) override;

    bool operator==(const PgData& other) const;
};

opstream& operator<<(opstream& os, const PgData& page);
ipstream& operator>>(ipstream& is, PgData& page);

// The [Preferences] print options that new page setups and old stored versions take.
struct PrintPreferences {
    int printFirstColumn = 1;
    int printRowNumbers = 1;
    int pageBreak = 0;
    int shaded = 1;
    int shadeLevel = 10;
    int vertLines = 0;
    static PrintPreferences Read();
};

// Why a page setup cannot be taken.
enum class PageSetupProblem {
    None,
    TopBottomTooLarge,  // top + bottom longer than the page
    LeftRightTooLarge,  // left + right wider than the page
    NegativeMargin,     // a margin below 0 (or not a number)
    ScaleNotValid,      // the scale percent or page count is 0 (or below)
    NoPaperSize,        // no paper size to measure the page against
};

// The message shown for a problem (captioned "Grallix", information icon); empty for None.
std::string PageSetupProblemText(PageSetupProblem problem);
// The margin a problem concerns: 0 top, 2 left, -1 none (for focusing the dialog's edit).
int PageSetupProblemMargin(PageSetupProblem problem);

// The paper's extent in tenths of a millimetre, as a printer reports it.
struct PaperExtent {
    int width = 0;
    int height = 0;
};

// Checks a page setup before it is committed: its margins (inches) against the paper (in
// its orientation; nothing when paper is empty: NoPaperSize), then its scaling: the value of
// the scaling mode in use must be at least 1. The first problem found is returned.
PageSetupProblem CheckPageSetup(const PgData& page, const std::optional<PaperExtent>& paper);
