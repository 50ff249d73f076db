#include "view/ui/window/chartpopupmenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const std::vector<PopupItem>& items)
{
    std::vector<std::string> texts;
    for (const PopupItem& item : items)
        if (item.command != 0 || !item.items.empty())
            texts.push_back(item.text);
    return texts;
}

bool HasCommand(const std::vector<PopupItem>& items, int command)
{
    for (const PopupItem& item : items)
        if (item.command == command || HasCommand(item.items, command))
            return true;
    return false;
}

TEST(ChartPopupMenus, ControlBarMenuHoldsTheTitleFindAndHelpItems)
{
    const std::vector<std::string> expected = {"&Edit Chart Title", "&Find...\tCtrl+F", "Find &Next\tF3",
                                               "Rep&lace...\tCtrl+R", "&Help", "&About..."};
    EXPECT_EQ(Texts(ChartPopupItems(kControlBarMenu)), expected);
    EXPECT_EQ(ChartPopupItems(kControlBarMenu).front().command, 5026);
}

TEST(ChartPopupMenus, EachContextKindHasItsMenu)
{
    struct Case {
        int kind;
        int command;  // a command the menu must hold
        int without;  // one it must not hold (0: none)
    };
    const Case cases[] = {
        {0, 24381, 5038},          // outside: Help and About only
        {1, 5026, 5038},           // corner
        {2, 5074, 5040},           // column header, no Font outside a selection
        {4, 5038, 5040},           // row header
        {5, 5040, 11845},          // text cell: Font, no View Image
        {6, 11845, 5040},          // picture cell: View Image, no Font
        {256 + 2, 5040, 0},        // column header inside a selection: Font
        {256 + 4, 5029, 0},        // row header inside a selection: Quick format
        {256, 24389, 5026},        // outside, inside a selection
    };
    for (const Case& c : cases) {
        const auto& items = ChartPopupItems(ChartPopupResource(c.kind));
        ASSERT_FALSE(items.empty()) << c.kind;
        EXPECT_TRUE(HasCommand(items, c.command)) << c.kind;
        if (c.without != 0) {
            EXPECT_FALSE(HasCommand(items, c.without)) << c.kind;
        }
    }
    EXPECT_TRUE(ChartPopupItems(1107).empty());
}

} // namespace
