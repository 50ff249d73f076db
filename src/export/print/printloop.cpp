#include "export/print/printloop.h"

#include "records/waitcursor.h"
#include "platform/uiservices.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

void TakeDialogInfo(PrintSetupData& setup, const PrintDialogInfo& info)
{
    setup.Set(PrintSetupData::kNoSelection, info.selFrom == 0);
    if (info.minPage != 0) {
        setup.Set(PrintSetupData::kNoPageNums, false);
        setup.minPage = info.minPage;
        setup.maxPage = std::max(info.minPage, info.maxPage);
        setup.fromPage = std::clamp(setup.fromPage, setup.minPage, setup.maxPage);
        setup.toPage = std::clamp(setup.toPage, setup.minPage, setup.maxPage);
    } else {
        setup.Set(PrintSetupData::kNoPageNums, true);
    }
}

PageRange PagesToPrint(const PrintSetupData& setup, const PrintDialogInfo& info, bool prompted)
{
    if ((prompted && setup.Has(PrintSetupData::kSelection)) || info.selFrom != 0)
        return {info.selFrom, info.selTo};
    if (prompted && setup.Has(PrintSetupData::kPageNums))
        return {setup.fromPage, setup.toPage};
    if (info.minPage != 0)
        return {info.minPage, info.maxPage};
    return {1, INT_MAX};
}

namespace {

// The progress window that stands for the abort dialog: it names the document, shows the
// page being printed, and its Stop button asks the loop to stop at the next page.
class AbortDialog {
public:
    AbortDialog(UiWindow* parent, const std::string& title)
    {
        window_ = UserInterface().CreateProgressWindow(parent, [this] { aborted_ = true; });
        if (window_) {
            window_->SetCaption("Printing");
            window_->SetMessageLine(title);
            window_->SetCounterLine("");
            window_->Show();
        }
    }
    void ShowPage(int page)
    {
        if (!window_)
            return;
        char text[32];
        std::snprintf(text, sizeof text, "Page %d", page);
        window_->SetCounterLine(text);
        window_->RepaintNow();
    }
    // Lets the Stop button be pressed; true when the user has aborted.
    bool UserAborted()
    {
        UserInterface().PumpWaitingMessages();
        return aborted_;
    }

private:
    std::unique_ptr<ProgressWindow> window_;
    bool aborted_ = false;
};

PrintParams ParamsOf(PrintTarget& target, QPainter* painter)
{
    PrintParams params;
    params.painter = painter;
    params.pageSize = target.PageSize();
    params.dpiX = target.DpiX();
    params.dpiY = target.DpiY();
    return params;
}

// One document pass: the pages of the range while the printout has them.
PrintOutcome PrintOnePass(PrintTarget& target, Printout& printout, const PageRange& range,
                          AbortDialog& abort)
{
    if (!target.StartDoc(printout.Title()))
        return PrintOutcome::Failed;
    printout.SetPrintParams(ParamsOf(target, target.Painter()));
    printout.BeginDocument(range.from, range.to, 0);
    PrintOutcome outcome = PrintOutcome::Printed;
    // Qt's devices take the whole page at once: the band is always the full page.
    const QRect band(QPoint(0, 0), target.PageSize());
    for (int page = range.from; page <= range.to && printout.HasPage(page); ++page) {
        if (abort.UserAborted()) {
            outcome = PrintOutcome::Aborted;
            break;
        }
        abort.ShowPage(page);
        if (!target.StartPage()) {
            outcome = PrintOutcome::Failed;
            break;
        }
        printout.PrintPage(page, band, 0);
        if (!target.EndPage()) {
            outcome = PrintOutcome::Failed;
            break;
        }
        if (page == INT_MAX)
            break; // the page counter cannot go further
    }
    if (outcome == PrintOutcome::Printed && abort.UserAborted())
        outcome = PrintOutcome::Aborted;
    if (outcome == PrintOutcome::Printed) {
        if (!target.EndDoc())
            outcome = PrintOutcome::Failed;
    } else {
        target.AbortDoc();
    }
    printout.EndDocument();
    return outcome;
}

} // namespace

PrintOutcome RunPrintLoop(PrintTarget& target, Printout& printout, const PageRange& range,
                          int copies, UiWindow* parent)
{
    {
        // The printout lays out for the device before any document starts (no painter yet).
        WaitCursor wait;
        printout.SetPrintParams(ParamsOf(target, nullptr));
    }
    AbortDialog abort(parent, printout.Title());
    printout.BeginPrinting();
    PrintOutcome outcome = PrintOutcome::Printed;
    for (int copy = 0; copy < std::max(1, copies) && outcome == PrintOutcome::Printed; ++copy)
        outcome = PrintOnePass(target, printout, range, abort);
    printout.EndPrinting();
    target.Finish();
    return outcome;
}
