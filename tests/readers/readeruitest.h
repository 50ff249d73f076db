#pragma once
// The base of the reader tests that need a user interface: the headless one is installed for
// the test's length (ui shows what was asked of it and answers from a script), and
// ProgressDialog gives the import's progress dialog.

#include "platform/headlessui.h"
#include "records/statusdialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

class ReaderUiTest : public ::testing::Test {
protected:
    ReaderUiTest()
    {
        auto services = std::make_unique<HeadlessUi>();
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }

    // The import's progress dialog: a percentage gauge already at start.
    static std::unique_ptr<StatusDialog> ProgressDialog(int start = 0)
    {
        auto dialog = std::make_unique<StatusDialog>(nullptr, nullptr, true, "Import", "Reading",
                                                     nullptr, "Stop?");
        dialog->Create();
        dialog->SetRange(100);
        dialog->SetProgress(start);
        return dialog;
    }

    // The user presses Stop at the pump'th message pump from now and answers the question
    // with Yes (confirm) or No.
    void AnswerStopAfterPumps(int pumps, bool confirm)
    {
        if (confirm)
            ui->ConfirmStopAfterPumps(pumps);
        else
            ui->DeclineStopAfterPumps(pumps);
    }

    HeadlessUi* ui = nullptr; // owned by scope
    std::unique_ptr<ScopedUiServices> scope;
};
