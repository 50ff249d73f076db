/*
 * Pushes a cursor, lays a wait cursor over it for the length of a block and checks the shape seen
 * inside the block, after it and once the first cursor is popped too. HeadlessUi holds the cursor
 * state that is checked.
 */
#include "platform/headlessui.h"
#include "records/waitcursor.h"

#include <gtest/gtest.h>

namespace {

struct WaitCursorCase {
    bool standard;
    CursorShape shown;
};

void PrintTo(const WaitCursorCase& c, std::ostream* out)
{
    *out << (c.standard ? "standard" : "program's own");
}

class WaitCursorShows : public ::testing::TestWithParam<WaitCursorCase> {};

TEST_P(WaitCursorShows, ItsCursorAndThenTheOneBefore)
{
    auto services = std::make_unique<HeadlessUi>();
    // Taken before the move in the next statement, after which services must not be used; ui goes
    // on naming the object.
    HeadlessUi& ui = *services;
    ScopedUiServices scope(std::move(services));
    CursorToken before = ui.PushCursor(CursorShape::SystemWait);
    {
        WaitCursor cursor(nullptr, GetParam().standard);
        EXPECT_EQ(cursor.Shown(), GetParam().shown);
        EXPECT_EQ(ui.CurrentCursor(), GetParam().shown);
    }
    EXPECT_EQ(ui.CurrentCursor(), CursorShape::SystemWait);
    ui.PopCursor(before);
    EXPECT_EQ(ui.CurrentCursor(), CursorShape::Arrow);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitCursorShows,
                         ::testing::Values(WaitCursorCase{true, CursorShape::SystemWait},
                                           WaitCursorCase{false, CursorShape::ProgramBusy}));

} // namespace
