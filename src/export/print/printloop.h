#pragma once
// The print loop: asks the printout for its page range, works out the pages to print, and
// prints the whole document once per copy (one document pass each, the device is never asked
// for copies), page by page, while the printout has pages, nothing failed and the user did
// not abort. A progress window shows the page being printed; its Stop button aborts at the
// next page.

#include "export/print/printout.h"
#include "export/print/printsetupdata.h"
#include "export/print/printtarget.h"

class UiWindow;

// Step 1 of printing: takes the printout's page range and selection into the setup's flags
// and clamps the from and to pages into the printout's range.
void TakeDialogInfo(PrintSetupData& setup, const PrintDialogInfo& info);

// The first and last page to print (step 5): the printout's selection when prompted with
// the selection flag or when the printout has one; the setup's from..to when prompted with
// the page-numbers flag; else the printout's min..max; else 1 to no end.
struct PageRange {
    int from = 1;
    int to = 1;
};
PageRange PagesToPrint(const PrintSetupData& setup, const PrintDialogInfo& info, bool prompted);

enum class PrintOutcome {
    Printed, // every page of every copy was printed
    Aborted, // the user pressed Stop
    Failed,  // the device refused a document or a page
};

// Runs the printout over the target, copies times (at least once). parent owns the progress
// window; it may be null.
PrintOutcome RunPrintLoop(PrintTarget& target, Printout& printout, const PageRange& range,
                          int copies, UiWindow* parent);
