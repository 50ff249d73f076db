/*
 * Runs StatusDialog without a real screen. The fixture installs a HeadlessUi as the user
 * interface, which records the progress window, messages and cursor, and can press Stop or answer
 * a question on request. The tests drive the dialog as a worker would, through SetRange,
 * SetProgress and the cancelled flag, and then read the recorded state. They cover default texts,
 * counts and percentages, stopping, the parent window and the checkbox.
 */
#include "platform/headlessui.h"
#include "records/statusdialog.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture for each test, so messages, cursors and queued answers do not
// carry over. The services are in place before a test body creates its dialog.
class StatusDialogTest : public ::testing::Test {
protected:
    StatusDialogTest()
    {
        auto services = std::make_unique<HeadlessUi>();
        // The raw pointer is taken before the move, which leaves services empty.
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }

    // The record can still be read after the dialog is gone, which the lifetime test relies on
    // when it checks open.
    const HeadlessProgressRecord& Shown() const { return ui->LastProgressWindow(); }

    // The worker's loop: progress, pump, then look at the flag.
    static int Work(StatusDialog& dialog, int records)
    {
        dialog.SetRange(records);
        int done = 0;
        for (int i = 1; i <= records; ++i) {
            dialog.SetProgress(i);
            // The scripted Stop takes effect while messages are pumped, so the flag is looked at
            // only afterwards.
            UserInterface().PumpWaitingMessages();
            if (dialog.cancelled)
                break;
            // A record counts as done only if the flag was still clear after its pump. A stop
            // during record 4 therefore returns 3.
            done = i;
        }
        return done;
    }

    // Not owned: scope holds the services that this points to.
    HeadlessUi* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
};

TEST_F(StatusDialogTest, CreateSetsTheWindowUp)
{
    StatusDialog dialog(nullptr, nullptr, false, "Extracting records", "Reading File %ld", "",
                        nullptr, true);
    dialog.Create();
    const HeadlessProgressRecord& shown = Shown();
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.caption, "Extracting records");
    EXPECT_EQ(shown.messageLine, "Reading File %ld"); // shown unformatted at first
    EXPECT_TRUE(shown.stopShown);
    // Before SetRange the gauge already has a maximum of 1 rather than 0.
    EXPECT_EQ(shown.gaugeMaximum, 1);
    EXPECT_EQ(shown.gaugeValue, 0);
    EXPECT_FALSE(shown.checkboxText.has_value());
    EXPECT_FALSE(dialog.IsChecked());
    EXPECT_STREQ(StatusDialog::GetClassName(), "GXStatusDialog");
}

TEST_F(StatusDialogTest, NullTextsTakeTheDefaults)
{
    // Only three arguments are given, yet Stop asks its question below, so stopping is allowed by
    // default.
    StatusDialog dialog(nullptr, nullptr, false);
    dialog.Create();
    dialog.SetRange(7);
    dialog.SetProgress(5);
    EXPECT_EQ(Shown().caption, "Progress");
    EXPECT_EQ(Shown().messageLine, "The chart data is being retrieved...");
    EXPECT_EQ(Shown().counterLine, "Retrieving record 5 of 7.");
    // The answer is queued first, because PressStop brings up the question and needs its reply at
    // once.
    ui->AnswerNextMessage(MessageAnswer::No);
    ui->PressStop();
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "Only 5 records of the 7 selected\nhave been retrieved.\n\n"
              "Are you sure you want to stop?");
}

TEST_F(StatusDialogTest, CountModeShowsValueAndRangeAndRepaintsAtOnce)
{
    // With false as the third argument the dialog counts records: the gauge runs to the range
    // itself, and the counter's two figures are the value and the range.
    StatusDialog dialog(nullptr, nullptr, false, nullptr, nullptr, "Record %ld of %ld");
    dialog.Create();
    dialog.SetRange(10);
    dialog.SetProgress(3);
    EXPECT_EQ(Shown().gaugeMaximum, 10);
    EXPECT_EQ(Shown().gaugeValue, 3);
    EXPECT_EQ(dialog.GetProgress(), 3);
    EXPECT_EQ(Shown().counterLine, "Record 3 of 10");
    EXPECT_EQ(Shown().repaints, 1);
    // Unlike the message given to the constructor, this one is formatted straight away with the
    // current value and range.
    dialog.SetMessage("Analysing %ld of %ld");
    EXPECT_EQ(Shown().messageLine, "Analysing 3 of 10");
}

// gauge is the limited position, while counter holds the whole text with the unlimited figure.
struct PercentCase {
    int range;
    int value;
    int gauge;
    const char* counter;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case as, for example, "2
// of 3".
void PrintTo(const PercentCase& c, std::ostream* out)
{
    *out << c.value << " of " << c.range;
}

// Deriving from the fixture gives each parameterized case its own headless services as well.
class StatusDialogPercent : public StatusDialogTest,
                            public ::testing::WithParamInterface<PercentCase> {};

TEST_P(StatusDialogPercent, GaugeAndFigureArePercentagesOfTheRange)
{
    const PercentCase& c = GetParam();
    StatusDialog dialog(nullptr, nullptr, true, "File Retrieval", "Grallix file is being loaded...",
                        "Loaded %ld%% of the chart.", nullptr, true);
    dialog.Create();
    dialog.SetRange(c.range);
    dialog.SetProgress(c.value);
    EXPECT_EQ(Shown().gaugeMaximum, 100);
    EXPECT_EQ(Shown().gaugeValue, c.gauge);
    // In percentage mode GetProgress returns the gauge position, not the value passed in: 50 of
    // 200 reads back as 25.
    EXPECT_EQ(dialog.GetProgress(), c.gauge);
    EXPECT_EQ(Shown().counterLine, c.counter);
}

// Fractions are cut off, so 2 of 3 gives 66 and not 67. In the last case, 1000000000 times 100
// would not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusDialogPercent,
    ::testing::Values(PercentCase{200, 50, 25, "Loaded 25% of the chart."},
                      PercentCase{3, 2, 66, "Loaded 66% of the chart."},
                      PercentCase{200, 200, 100, "Loaded 100% of the chart."},
                      // Values past the range: the figure says so, the gauge stops at its end.
                      PercentCase{10, 30, 100, "Loaded 300% of the chart."},
                      // No range: no percentage.
                      PercentCase{0, 5, 0, "Loaded 0% of the chart."},
                      // Large counts do not overflow on the way to the percentage.
                      PercentCase{2000000000, 1000000000, 50, "Loaded 50% of the chart."}));

TEST_F(StatusDialogTest, ConfirmedStopSetsCancelledAndCallsTheCallbackOnce)
{
    int callbacks = 0;
    StatusDialog* called = nullptr;
    StatusDialog dialog(
        nullptr,
        [&](StatusDialog& d) {
            ++callbacks;
            called = &d;
        },
        false, "Extracting records", "Reading File", "",
        "Do you want to stop importing this file?\n(No chart will be created if you stop.)",
        true);
    dialog.Create();
    // The question comes during the fourth pump. Work then sees the flag and breaks with three
    // records done.
    ui->ConfirmStopAfterPumps(4);
    EXPECT_EQ(Work(dialog, 10), 3);
    EXPECT_TRUE(dialog.cancelled);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(called, &dialog);
    ASSERT_EQ(ui->Messages().size(), 1u);
    const HeadlessMessage& question = ui->Messages()[0];
    EXPECT_EQ(question.text,
              "Do you want to stop importing this file?\n(No chart will be created if you stop.)");
    EXPECT_EQ(question.caption, "");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.icon, MessageIcon::Information);
    EXPECT_EQ(question.owner, Shown().window); // owned by the dialog
    EXPECT_TRUE(Shown().open);                 // the worker closes it, not Stop
}

TEST_F(StatusDialogTest, DeclinedStopLetsTheWorkGoOn)
{
    int callbacks = 0;
    StatusDialog dialog(nullptr, [&](StatusDialog&) { ++callbacks; }, true, "Progress",
                        "Creating combined chart", "Creating combined chart",
                        "Only %ld%% done of %ld", true);
    dialog.Create();
    // At the second pump the progress is 2 of 4. The question therefore gets 50 as its figure, but
    // the plain range 4 and not the gauge's 100.
    ui->DeclineStopAfterPumps(2);
    EXPECT_EQ(Work(dialog, 4), 4);
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Only 50% done of 4"); // figure and range when asked
}

TEST_F(StatusDialogTest, WithoutStopAllowedNothingIsAskedAndTheButtonIsHidden)
{
    StatusDialog dialog(nullptr, nullptr, false, "Examining input file", "Scanning File", "",
                        nullptr, false);
    dialog.Create();
    EXPECT_FALSE(Shown().stopShown);
    // A Stop is scripted all the same, to show that it has no effect when stopping is not allowed.
    ui->ConfirmStopAfterPumps(1);
    EXPECT_EQ(Work(dialog, 3), 3);
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(StatusDialogTest, ADisabledStopButtonIgnoresStopUntilEnabledAgain)
{
    StatusDialog dialog(nullptr, nullptr, false, nullptr, nullptr, nullptr, nullptr, true);
    dialog.Create();
    dialog.EnableStop(false);
    EXPECT_FALSE(Shown().stopEnabled);
    // The first press asks nothing, so this answer stays queued and serves the press after
    // EnableStop(true).
    ui->AnswerNextMessage(MessageAnswer::Yes);
    ui->PressStop();
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_TRUE(ui->Messages().empty());
    dialog.EnableStop(true);
    ui->PressStop();
    EXPECT_TRUE(dialog.cancelled);
}

TEST_F(StatusDialogTest, TellsTheParentAndShowsTheWaitCursorForItsLifetime)
{
    HeadlessWindow parent;
    // A cursor other than the wait cursor is set first, so the check after the block can tell that
    // the previous one came back.
    ui->PushCursor(CursorShape::ProgramBusy);
    {
        // Create is never called here: the constructor alone tells the parent and sets the cursor,
        // and the destructor undoes both at the end of the block.
        StatusDialog dialog(&parent, nullptr, false);
        EXPECT_EQ(parent.opened, 1);
        EXPECT_EQ(parent.closed, 0);
        EXPECT_EQ(ui->CurrentCursor(), CursorShape::SystemWait);
        EXPECT_EQ(Shown().parent, &parent);
    }
    EXPECT_EQ(parent.closed, 1);
    EXPECT_EQ(ui->CurrentCursor(), CursorShape::ProgramBusy);
    EXPECT_FALSE(Shown().open);
}

TEST_F(StatusDialogTest, CheckboxIsShownWithItsTextAndReadBack)
{
    StatusDialog dialog(nullptr, nullptr, false, nullptr, nullptr, nullptr, nullptr, true,
                        "Keep the source file");
    dialog.Create();
    EXPECT_EQ(Shown().checkboxText, "Keep the source file");
    EXPECT_FALSE(dialog.IsChecked());
    ui->SetChecked(true);
    // The state is read from the window at each call, so a change made after Create is seen.
    EXPECT_TRUE(dialog.IsChecked());
}

} // namespace
