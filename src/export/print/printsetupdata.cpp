/*
 * Stores the orientation and an optional paper code; deviceFields is assigned afresh, so marks
 * left by an earlier call are dropped.
 */
#include "export/print/printsetupdata.h"

#include <cstdint>

void SetDevModeOrientation(PrintSetupData& setup, int orientation, int paperSize)
{
    setup.orientation = orientation;
    setup.deviceFields = PrintSetupData::kFieldOrientation;
    const int paper = static_cast<std::int16_t>(paperSize & 0xFFFF);
    if (paper >= 0) {
        setup.paperSize = paper;
        setup.deviceFields |= PrintSetupData::kFieldPaperSize;
    }
}
