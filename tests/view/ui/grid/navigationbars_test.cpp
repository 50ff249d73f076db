/*
 * Checks the bars that hold a drop-down list: which zoom entries are offered, which command
 * numbers the buttons and list send, and how the list's size behaves around its popup.
 */
#include "view/ui/grid/zoomnavigationbar.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(ZoomNavigationBar, ShowsAtMost15ZoomsThenFit)
{
    // Twenty zooms are offered, 10 to 200. The first 15 are kept and "Fit" follows at index 15,
    // which makes 16 entries.
    std::vector<int> zooms;
    for (int i = 1; i <= 20; ++i)
        zooms.push_back(i * 10);
    ZoomNavigationBar bar(nullptr, 7000, 7001, zooms);
    ASSERT_EQ(bar.ZoomEntryCount(), 16);
    EXPECT_EQ(bar.Zooms().itemText(0), "10 %");
    EXPECT_EQ(bar.Zooms().itemText(14), "150%");
    EXPECT_EQ(bar.Zooms().itemText(15), "Fit");
    EXPECT_EQ(bar.GetZoomIndex(), 15);
    // Indexes out of range are clamped to the ends: -1 gives 0 and 99 gives 15.
    bar.SetZoomIndex(-1);
    EXPECT_EQ(bar.GetZoomIndex(), 0);
    bar.SetZoomIndex(99);
    EXPECT_EQ(bar.GetZoomIndex(), 15);
}

TEST(ZoomNavigationBar, ListEndsAtTheFirstZero)
{
    // 50 and 100 are kept, the zero drops itself and the 200 after it, and "Fit" makes three.
    ZoomNavigationBar bar(nullptr, 1, 2, {50, 100, 0, 200});
    EXPECT_EQ(bar.ZoomEntryCount(), 3);
}

TEST(NavigationControlBar, ButtonsAndListSendTheirCommands)
{
    NavigationControlBar bar(nullptr, 6000);
    bar.Items().addItems({"first", "second"});
    QSignalSpy commands(&bar, &NavigationControlBar::Command);
    const auto buttons = bar.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    buttons[1]->click();
    // Emitting the signal stands in for a user's pick. The list reports the id given to the
    // constructor, while the buttons send fixed commands.
    emit bar.Items().activated(1);
    ASSERT_EQ(commands.count(), 3);
    EXPECT_EQ(commands[0][0].toInt(), NavigationControlBar::kPreviousCommand);
    EXPECT_EQ(commands[1][0].toInt(), NavigationControlBar::kNextCommand);
    EXPECT_EQ(commands[2][0].toInt(), 6000);
    bar.EnablePrevious(false);
    EXPECT_FALSE(buttons[0]->isEnabled());
}

TEST(ResizeComboBox, OpeningAndClosingKeepsItsSize)
{
    QWidget owner;
    owner.resize(600, 300);
    NavigationControlBar bar(&owner, 1);
    bar.Items().addItems({"a", "b", "c"});
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    bar.SetBarSize(30, 500);
    const QRect before = bar.Items().geometry();
    // QRect::right() is left + width - 1, so the edge at 494 shows as 493 before the 1 is added.
    EXPECT_EQ(before.right() + 1, 500 - 6) << "the list ends 6 pixels before the bar's right edge";
    // Repeated because a size that was not fully restored would add up over several openings.
    for (int i = 0; i < 3; ++i) {
        bar.Items().showPopup();
        EXPECT_EQ(bar.Items().height(), before.height() + 100);
        bar.Items().hidePopup();
        EXPECT_EQ(bar.Items().geometry(), before);
    }
}

} // namespace
