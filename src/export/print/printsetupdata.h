#pragma once
// The print setup that the application's printer keeps and every print command, the print
// preview and the page setup dialog share: the chosen printer, page range, copies, flags,
// orientation and paper. The flags keep the values of the classic print dialog's PD_*
// constants, so stored and compared values read the same everywhere.

#include <string>

struct PrintSetupData {
    // --- flags
    static constexpr unsigned long kSelection = 0x00000001;     // print the selection
    static constexpr unsigned long kPageNums = 0x00000002;      // print the from..to pages
    static constexpr unsigned long kNoSelection = 0x00000004;   // the printout has no selection
    static constexpr unsigned long kNoPageNums = 0x00000008;    // the printout has no page range
    static constexpr unsigned long kPrintToFile = 0x00000020;   // the output goes to a file
    static constexpr unsigned long kPrintSetup = 0x00000040;    // the dialog is the setup dialog
    static constexpr unsigned long kReturnDC = 0x00000100;      // the dialog makes the device
    static constexpr unsigned long kReturnDefault = 0x00000400; // take the default printer

    // --- orientation (the page setup's codes)
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    // The port that sends the output to a file.
    static constexpr const char* kFilePort = "FILE:";

    unsigned long flags = 0;
    int error = 0; // 0: a default printer was found; non-zero: none
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
    int copies = 1;
    std::string deviceName; // the printer's name
    std::string driverName; // the printer's driver (its make and model where the system knows it)
    std::string outputName; // the printer's port, or "FILE:"
    int orientation = kPortrait;
    int paperSize = -1;     // Windows paper code (DMPAPER values); -1 the printer's default
    // Which of orientation and paper the device is told (the rest stays the printer's own).
    static constexpr unsigned long kFieldOrientation = 0x1;
    static constexpr unsigned long kFieldPaperSize = 0x2;
    unsigned long deviceFields = 0;
    std::string outputFile; // where print-to-file output goes

    bool Has(unsigned long flag) const { return (flags & flag) != 0; }
    void Set(unsigned long flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
    // Whether the output goes to a file: print-to-file set or the "FILE:" port chosen.
    bool PrintsToFile() const { return Has(kPrintToFile) || outputName == kFilePort; }
};

// Sets the setup's orientation and, when paperSize is 0 or more (a signed 16-bit value: a
// stored 65535 is -1), its paper; the device fields become orientation alone, or orientation
// and paper. A paper size of -1 leaves the paper as it is.
void SetDevModeOrientation(PrintSetupData& setup, int orientation, int paperSize);
