#pragma once
// What the page setup dialog needs of the printer (the printer implements it): the
// printer's paper sizes and the taking over of the chosen orientation and paper.

#include "chart/page/pgdata.h"

#include <string>
#include <vector>

struct PaperInfo {
    std::string name;   // as the printer names it (at most 64 characters are shown)
    int code = 0;       // Windows paper code (DMPAPER values)
    PaperExtent size;   // tenths of a millimetre, portrait
};

class PageSetupPrinter {
public:
    virtual ~PageSetupPrinter() = default;
    // The printer's papers in its own order; empty when the printer reports different numbers
    // of paper names and codes.
    virtual std::vector<PaperInfo> PaperSizes() = 0;
    // The printer's setup data takes the orientation and, when paperSize is above -1, the
    // paper size.
    virtual void ApplyPageSetup(int orientation, int paperSize) = 0;
};

// The common paper sizes (Letter, Legal, Executive, A3, A4, A5, B5), for a printer that
// reports none of its own.
std::vector<PaperInfo> StandardPaperSizes();
