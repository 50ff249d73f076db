/*
 * Checks that a free gate runs work at once, that work arriving meanwhile is kept in order for a
 * later turn of the event loop, and that work which throws does not leave the gate shut.
 */
#include "view/ui/window/commandgate.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(CommandGate, WorkArrivingWhileWorkRunsWaitsForTheEventLoop)
{
    QObject context;
    CommandGate gate(&context);
    std::string trace;
    gate.Run([&] {
        trace += "first{";
        gate.Run([&] { trace += "second"; });
        gate.Run([&] { trace += "third"; });
        // A nested event loop turn (a dialog's, a progress window's) must not run them.
        QCoreApplication::processEvents();
        trace += "}";
    });
    EXPECT_EQ(trace, "first{}");
    EXPECT_EQ(gate.Waiting(), 2u);
    // Two turns for two waiting pieces, so the check holds whether a turn runs one or both.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(trace, "first{}secondthird");
    EXPECT_FALSE(gate.IsRunning());
}

TEST(CommandGate, WorkThatThrowsLeavesTheGateOpen)
{
    QObject context;
    CommandGate gate(&context);
    EXPECT_THROW(gate.Run([] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_FALSE(gate.IsRunning());
    bool ran = false;
    gate.Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
