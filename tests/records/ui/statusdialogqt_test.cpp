// The progress dialog shown with the Qt services, as the program shows it.
#include "platform/ui/qtuiservices.h"
#include "qttesthelpers.h"
#include "records/statusdialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class StatusDialogQt : public ::testing::Test {
protected:
    StatusDialogQt() : guard(RegisterQtUiServices()) {}

    // The progress dialog on the screen (there is one at a time).
    static QWidget* ShownDialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "StatusDialogForm" && w->isVisible())
                return w;
        return nullptr;
    }
    template <class T> static T* Control(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }

    ScopedUiServices guard;
};

constexpr const char* kLoadQuestion =
    "Only %ld%% of the chart file has been loaded.\nStopping the load will result in a partial "
    "chart.\n\nAre you sure you want to stop?";

TEST_F(StatusDialogQt, ShowsTheTextsAndTheGaugeFollowsProgress)
{
    StatusDialog dialog(nullptr, nullptr, true, "File Retrieval", "Grallix file is being loaded...",
                        "Loaded %ld%% of the chart.", kLoadQuestion, true);
    dialog.Create();
    QWidget* shown = ShownDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "File Retrieval");
    EXPECT_EQ(Control<QLabel>(shown, "messageLine")->text(), "Grallix file is being loaded...");
    EXPECT_TRUE(Control<QPushButton>(shown, "stopButton")->isVisible());
    EXPECT_FALSE(Control<QWidget>(shown, "userCheckbox")->isVisible());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    dialog.SetRange(200);
    dialog.SetProgress(50);
    auto* gauge = Control<QProgressBar>(shown, "gauge");
    EXPECT_EQ(gauge->maximum(), 100);
    EXPECT_EQ(gauge->value(), 25);
    EXPECT_EQ(dialog.GetProgress(), 25);
    EXPECT_EQ(Control<QLabel>(shown, "counterLine")->text(), "Loaded 25% of the chart.");
    dialog.SetProgress(150);
    EXPECT_EQ(gauge->value(), 75);
}

TEST_F(StatusDialogQt, ClickingStopAndConfirmingSetsCancelled)
{
    StatusDialog dialog(nullptr, nullptr, true, "File Retrieval", "Grallix file is being loaded...",
                        "Loaded %ld%% of the chart.", kLoadQuestion, true);
    dialog.Create();
    dialog.SetRange(4);
    dialog.SetProgress(1);
    QWidget* shown = ShownDialog();
    ASSERT_NE(shown, nullptr);
    auto seen = AnswerNextMessageBox(QMessageBox::Yes);
    Control<QPushButton>(shown, "stopButton")->click();
    ASSERT_TRUE(seen->seen);
    EXPECT_TRUE(dialog.cancelled);
    EXPECT_EQ(seen->text, "Only 25% of the chart file has been loaded.\nStopping the load will "
                          "result in a partial chart.\n\nAre you sure you want to stop?");
    EXPECT_EQ(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen->icon, QMessageBox::Information);
    EXPECT_EQ(seen->parent, shown);
    EXPECT_TRUE(shown->isVisible()); // the worker closes it
}

TEST_F(StatusDialogQt, DecliningLetsTheWorkerPumpToTheEnd)
{
    StatusDialog dialog(nullptr, nullptr, false, "Extracting records", "Reading File", "",
                        "Do you want to stop importing this file?\n(No chart will be created if "
                        "you stop.)",
                        true);
    dialog.Create();
    QWidget* shown = ShownDialog();
    ASSERT_NE(shown, nullptr);
    auto seen = AnswerNextMessageBox(QMessageBox::No);
    // The user presses Stop while the worker runs; the press is seen when the worker pumps.
    QMetaObject::invokeMethod(Control<QPushButton>(shown, "stopButton"), "click",
                              Qt::QueuedConnection);
    dialog.SetRange(5);
    int done = 0;
    for (int i = 1; i <= 5 && !dialog.cancelled; ++i) {
        dialog.SetProgress(i);
        UserInterface().PumpWaitingMessages();
        done = i;
    }
    EXPECT_TRUE(seen->seen);
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_EQ(done, 5);
}

TEST_F(StatusDialogQt, WithoutStopEscapeDoesNothing)
{
    StatusDialog dialog(nullptr, nullptr, false, "Examining input file", "Scanning File", "",
                        nullptr, false);
    dialog.Create();
    QWidget* shown = ShownDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(Control<QPushButton>(shown, "stopButton")->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(shown, &escape);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(dialog.cancelled);
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(StatusDialogQt, ClosingTheDialogRestoresTheCursor)
{
    {
        StatusDialog dialog(nullptr, nullptr, false);
        dialog.Create();
        ASSERT_NE(ShownDialog(), nullptr);
    }
    EXPECT_EQ(ShownDialog(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
