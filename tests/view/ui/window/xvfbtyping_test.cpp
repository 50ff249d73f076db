// Typing into the grid through a real X server, as fast as xdotool can send the keys: the
// keys arrive as the X server delivers them, between the grid's own steps. Runs under Xvfb
// (the XvfbTyping test of ctest starts it with xvfb-run); with any other platform it is skipped.
#include "chartwindowfixture.h"

#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

class ChartWindowXvfbTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server: ctest runs it under xvfb-run as XvfbTyping";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        ChartWindowTest::SetUp();
    }

    // Types text with xdotool into the window that has the X focus, letting the event loop
    // run meanwhile as it does for the user; then lets it settle.
    static bool Type(const char* text)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                                                  QString::fromUtf8(text)});
        if (!xdotool.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (xdotool.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            xdotool.waitForFinished(1);
        }
        for (int turn = 0; turn < 20; ++turn)
            QTest::qWait(25);
        return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    }
};

TEST_F(ChartWindowXvfbTest, XdotoolTypingReachesTheCellWholeAsOneUndoStep)
{
    ChartViewWindow& window = Open();
    window.activateWindow();
    window.raise();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.GoToGridCell(2, 2);
    window.Palette().setFocus();
    QTest::qWait(100);
    const std::string before = CellText(*document_, 2, 2);
    ASSERT_TRUE(Type("typed quickly"));
    ASSERT_TRUE(window.Palette().IsEditing());
    window.EndGridEdit();
    EXPECT_EQ(CellText(*document_, 2, 2), "typed quickly" + before);
    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(CellText(*document_, 2, 2), before);
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::Undo)) << "one undo step";
}

} // namespace
