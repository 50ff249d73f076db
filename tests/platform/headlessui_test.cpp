#include "platform/headlessui.h"

#include <gtest/gtest.h>

namespace {

MessageBoxRequest Box(const char* text, MessageButtons buttons)
{
    return {nullptr, "caption", text, buttons, MessageIcon::Question};
}

} // namespace

TEST(HeadlessUi, AnswersFromTheScriptInOrderThenSafely)
{
    HeadlessUi ui;
    ui.AnswerNextMessage(MessageAnswer::Yes);
    ui.AnswerNextMessage(MessageAnswer::Cancel);
    EXPECT_EQ(ui.ShowMessageBox(Box("one", MessageButtons::YesNoCancel)), MessageAnswer::Yes);
    EXPECT_EQ(ui.ShowMessageBox(Box("two", MessageButtons::YesNoCancel)), MessageAnswer::Cancel);
    // The queue is empty by now, so the box falls back to No instead of waiting or failing.
    EXPECT_EQ(ui.ShowMessageBox(Box("three", MessageButtons::YesNo)), MessageAnswer::No);
    ASSERT_EQ(ui.Messages().size(), 3u);
    EXPECT_EQ(ui.Messages()[0].text, "one");
    EXPECT_EQ(ui.Messages()[1].answer, MessageAnswer::Cancel);
    EXPECT_EQ(ui.Messages()[2].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.Messages()[2].answer, MessageAnswer::No);
}

TEST(HeadlessUi, RecordsWhatAProgressWindowShowedAfterItIsGone)
{
    HeadlessUi ui;
    HeadlessWindow parent;
    {
        auto window = ui.CreateProgressWindow(&parent, nullptr);
        window->SetCaption("Progress");
        window->SetMessageLine("first");
        window->SetMessageLine("second");
        window->SetGaugeRange(4);
        window->SetGaugeValue(3);
        window->SetGaugeValue(9); // beyond the range: the gauge stops at its end
        // Shrinking the range records a value of its own. The sequence 3, 9 cut to 4, then 4 cut
        // to 2 gives the expected list {3, 4, 2}.
        window->SetGaugeRange(2); // a smaller range pulls the value in
        window->ShowCheckbox(std::string("Keep"));
        window->Show();
        window->RepaintNow();
        EXPECT_EQ(window->GaugeValue(), 2);
    }
    // The window was destroyed at the end of the block above; its record belongs to the interface
    // and can still be read, now with open set to false.
    const HeadlessProgressRecord& shown = ui.LastProgressWindow();
    EXPECT_EQ(shown.parent, &parent);
    EXPECT_EQ(shown.caption, "Progress");
    EXPECT_EQ(shown.messageLines, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(shown.gaugeValues, (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(shown.checkboxText, "Keep");
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.repaints, 1);
    EXPECT_FALSE(shown.open);
}

TEST(HeadlessUi, LastProgressWindowWithoutAnyIsAnError)
{
    HeadlessUi ui;
    // Asking too early throws instead of returning an empty record, so a test cannot mistake "no
    // window" for a window that showed nothing.
    EXPECT_THROW(ui.LastProgressWindow(), std::logic_error);
}

TEST(HeadlessUi, PressesStopInTheNewestOpenWindowAtTheScriptedPump)
{
    HeadlessUi ui;
    int olderStops = 0;
    int newerStops = 0;
    auto older = ui.CreateProgressWindow(nullptr, [&] { ++olderStops; });
    auto newer = ui.CreateProgressWindow(nullptr, [&] { ++newerStops; });
    // Two pumps must pass without effect; the third presses Stop, and in the newer window alone.
    ui.PressStopAfterPumps(3);
    ui.PumpWaitingMessages();
    ui.PumpWaitingMessages();
    EXPECT_EQ(newerStops, 0);
    ui.PumpWaitingMessages();
    EXPECT_EQ(newerStops, 1);
    // With the newer window gone, the older one becomes the target. Once both are gone, PressStop
    // reports false.
    newer.reset();
    EXPECT_TRUE(ui.PressStop());
    EXPECT_EQ(olderStops, 1);
    older.reset();
    EXPECT_FALSE(ui.PressStop());
    EXPECT_EQ(ui.Pumps(), 3);
}

TEST(HeadlessUi, ConfirmedStopAnswersTheQuestionItRaises)
{
    HeadlessUi ui;
    // Queued before the stop question appears. The confirming Yes has to go ahead of this No and
    // leave it in place for the later box.
    ui.AnswerNextMessage(MessageAnswer::No); // for some later box
    MessageAnswer stopAnswer = MessageAnswer::None;
    auto window = ui.CreateProgressWindow(nullptr, [&] {
        stopAnswer = ui.ShowMessageBox(Box("stop?", MessageButtons::YesNo));
    });
    ui.ConfirmStopAfterPumps(1);
    ui.PumpWaitingMessages();
    EXPECT_EQ(stopAnswer, MessageAnswer::Yes);
    EXPECT_EQ(ui.ShowMessageBox(Box("later", MessageButtons::YesNo)), MessageAnswer::No);
}

TEST(HeadlessUi, AStopThatAsksNothingLeavesNoAnswerBehind)
{
    HeadlessUi ui;
    auto window = ui.CreateProgressWindow(nullptr, [] {});
    ui.ConfirmStopAfterPumps(1);
    ui.PumpWaitingMessages();
    // The callback raised no box, so the Yes meant for it must be discarded. Left in the queue, it
    // would answer this unrelated question.
    EXPECT_EQ(ui.ShowMessageBox(Box("unrelated", MessageButtons::YesNo)), MessageAnswer::No);
}

TEST(HeadlessUi, CursorShownIsTheNewestStillPushed)
{
    HeadlessUi ui;
    CursorToken wait = ui.PushCursor(CursorShape::SystemWait);
    CursorToken busy = ui.PushCursor(CursorShape::ProgramBusy);
    EXPECT_EQ(ui.CurrentCursor(), CursorShape::ProgramBusy);
    // Cursors are removed by token, not strictly from the top. This removal still adds an entry to
    // the list of changes, which is why ProgramBusy appears there twice.
    ui.PopCursor(wait); // not the newest: the busy cursor stays
    EXPECT_EQ(ui.CurrentCursor(), CursorShape::ProgramBusy);
    ui.PopCursor(busy);
    ui.PopCursor(busy); // already gone: nothing changes
    EXPECT_EQ(ui.CurrentCursor(), CursorShape::Arrow);
    EXPECT_EQ(ui.CursorChanges(),
              (std::vector<CursorShape>{CursorShape::SystemWait, CursorShape::ProgramBusy,
                                        CursorShape::ProgramBusy, CursorShape::Arrow}));
}
