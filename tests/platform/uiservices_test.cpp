/*
 * Covers the part of the interface services that needs no toolkit: the answer used when nobody can
 * be asked, the built-in default services, and the swapping of one set for another. UserInterface
 * gives the current services, which InstallUiServices and ScopedUiServices replace. That state is
 * shared by the whole process, so the tests that change it end by checking that the first services
 * are back.
 */
#include "platform/headlessui.h"
#include "platform/uiservices.h"

#include <gtest/gtest.h>

TEST(UiServices, SafeAnswerChangesNothing)
{
    EXPECT_EQ(SafeAnswer(MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_EQ(SafeAnswer(MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(SafeAnswer(MessageButtons::YesNoCancel), MessageAnswer::Cancel);
}

TEST(UiServices, DefaultServicesWorkWithNothingRegistered)
{
    UiServices& ui = UserInterface();
    EXPECT_EQ(dynamic_cast<HeadlessUi*>(&ui), nullptr);
    EXPECT_EQ(ui.MainWindow(), nullptr);
    auto window = ui.CreateProgressWindow(nullptr, [] {});
    ASSERT_NE(window, nullptr);
    window->SetGaugeRange(10);
    window->SetGaugeValue(25);
    // The value is held between 0 and the range: 25 of 10 reads as 10, and -3 as 0.
    EXPECT_EQ(window->GaugeValue(), 10);
    window->SetGaugeValue(-3);
    EXPECT_EQ(window->GaugeValue(), 0);
    EXPECT_FALSE(window->IsChecked());
    // The text contains printf conversions, which have to be taken as plain characters.
    EXPECT_EQ(ui.ShowMessageBox({nullptr, "caption", "100% %s %n", MessageButtons::YesNo,
                                 MessageIcon::Question}),
              MessageAnswer::No);
    CursorToken a = ui.PushCursor(CursorShape::SystemWait);
    CursorToken b = ui.PushCursor(CursorShape::SystemWait);
    EXPECT_NE(a, b);
    ui.PopCursor(b);
    ui.PopCursor(a);
    ui.PumpWaitingMessages();
}

TEST(UiServices, ScopedServicesAreUsedAndThenReplacedByThePreviousOnes)
{
    UiServices* before = &UserInterface();
    {
        auto outer = std::make_unique<HeadlessUi>();
        HeadlessUi* outerPtr = outer.get();
        ScopedUiServices outerScope(std::move(outer));
        EXPECT_EQ(&UserInterface(), outerPtr);
        {
            auto inner = std::make_unique<HeadlessUi>();
            HeadlessUi* innerPtr = inner.get();
            ScopedUiServices innerScope(std::move(inner));
            EXPECT_EQ(&UserInterface(), innerPtr);
        }
        EXPECT_EQ(&UserInterface(), outerPtr);
        // The duty to restore moves along. moved is destroyed first, and the emptied outerScope
        // must then do nothing, or the services from before would not be back.
        ScopedUiServices moved(std::move(outerScope));
        EXPECT_EQ(&UserInterface(), outerPtr);
    }
    EXPECT_EQ(&UserInterface(), before);
}

TEST(UiServices, InstallingNullBringsTheDefaultBack)
{
    UiServices* quiet = &UserInterface();
    auto headless = std::make_unique<HeadlessUi>();
    HeadlessUi* headlessPtr = headless.get();
    // The call hands back the services installed until now; the default does not count as
    // installed, so the result is null.
    EXPECT_EQ(InstallUiServices(std::move(headless)), nullptr);
    EXPECT_EQ(&UserInterface(), headlessPtr);
    std::unique_ptr<UiServices> previous = InstallUiServices(nullptr);
    EXPECT_EQ(previous.get(), headlessPtr);
    EXPECT_EQ(&UserInterface(), quiet);
}
