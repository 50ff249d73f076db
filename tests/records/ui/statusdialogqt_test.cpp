// The progress dialog shown with the Qt services, as the program shows it.
#include "platform/ui/qtuiservices.h"
#include "qttesthelpers.h"
#include "records/statusdialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts the paints a widget gets, and notes when it was first asked to close.
class EventWatch : public QObject {
public:
    int paints = 0;
    std::optional<Clock::time_point> closeAsked;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::Close && !closeAsked)
            closeAsked = Clock::now();
        return false;
    }
};

// Lets the application handle its events for a while, as its own event loop does between
// the steps of the user's work.
void HandleEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One record's worth of work: about a fifth of a millisecond.
void WorkOnRecord()
{
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::microseconds(200)) {
    }
}

constexpr const char* kImportQuestion =
    "Do you want to stop importing this file?\n(No chart will be created if you stop.)";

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
    // No question over the progress window, which is itself the modal window while shown.
    EXPECT_EQ(QApplication::activeModalWidget(), shown);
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

// The import's loop: a message, a step of the gauge and a pump after every record.
TEST_F(StatusDialogQt, PumpingAfterEveryRecordPaintsAFewTimesASecondNotPerRecord)
{
    StatusDialog dialog(nullptr, nullptr, false, "Extracting records", "Reading File", "",
                        kImportQuestion, true);
    dialog.Create();
    QWidget* shown = ShownDialog();
    ASSERT_NE(shown, nullptr);
    auto* counter = Control<QLabel>(shown, "counterLine");
    EventWatch watch;
    counter->installEventFilter(&watch);
    constexpr int kRecords = 2000;
    dialog.SetRange(kRecords);
    const Clock::time_point start = Clock::now();
    for (int i = 1; i <= kRecords; ++i) {
        WorkOnRecord();
        dialog.SetMessage(("Extracting record " + std::to_string(i)).c_str());
        dialog.SetProgress(i);
        UserInterface().PumpWaitingMessages();
    }
    const double elapsed = MillisecondsSince(start);
    // One paint per pump that handles events and per paced repaint, at most.
    EXPECT_LE(watch.paints, static_cast<int>(2 * elapsed / 40) + 4)
        << kRecords << " records in " << elapsed << " ms";
    EXPECT_GE(watch.paints, 1); // and the window was seen moving meanwhile
    // The last texts and the final count are what the window shows once the events are
    // handled again, even though the worker no longer pumps.
    HandleEventsFor(100);
    EXPECT_EQ(Control<QLabel>(shown, "messageLine")->text(), "Extracting record 2000");
    auto* gauge = Control<QProgressBar>(shown, "gauge");
    EXPECT_EQ(gauge->maximum(), kRecords);
    EXPECT_EQ(gauge->value(), kRecords);
    EXPECT_EQ(dialog.GetProgress(), kRecords);
    counter->removeEventFilter(&watch);
}

// What the user does to stop, posted while the worker runs, as a click or a key would be.
enum class StopRequest { StopButton, CloseRequest };

class StatusDialogQtStop : public StatusDialogQt,
                           public ::testing::WithParamInterface<StopRequest> {};

// Stop is seen at the next pump that handles events, which with pumps after every record is
// never more than a few tens of milliseconds away; after Yes the worker stops at once.
TEST_P(StatusDialogQtStop, TakesEffectWithinATenthOfASecond)
{
    // The best of three tries, so that a loaded machine's scheduling does not decide.
    double best = 1e9;
    for (int attempt = 0; attempt < 3 && best >= 100; ++attempt) {
        StatusDialog dialog(nullptr, nullptr, false, "Extracting records", "Reading File", "",
                            kImportQuestion, true);
        dialog.Create();
        QWidget* shown = ShownDialog();
        ASSERT_NE(shown, nullptr);
        auto* stop = Control<QPushButton>(shown, "stopButton");
        EventWatch watch;
        shown->installEventFilter(&watch);
        std::optional<Clock::time_point> pressed;
        QObject::connect(stop, &QPushButton::pressed, stop, [&] { pressed = Clock::now(); });
        std::shared_ptr<SeenMessageBox> seen;
        Clock::time_point posted{};
        bool requested = false;
        int afterAnswer = 0;
        dialog.SetRange(100000);
        const Clock::time_point start = Clock::now();
        for (int i = 1; i <= 100000 && MillisecondsSince(start) < 3000; ++i) {
            WorkOnRecord();
            dialog.SetMessage(("Extracting record " + std::to_string(i)).c_str());
            dialog.SetProgress(i);
            UserInterface().PumpWaitingMessages();
            if (dialog.cancelled)
                break;
            if (seen && seen->seen)
                ++afterAnswer; // records done after Yes: there must be none
            // The request comes while the worker is well into its pumping.
            if (!requested && MillisecondsSince(start) > 150) {
                requested = true;
                seen = AnswerNextMessageBox(QMessageBox::Yes);
                posted = Clock::now();
                if (GetParam() == StopRequest::StopButton)
                    QMetaObject::invokeMethod(stop, "click", Qt::QueuedConnection);
                else
                    QCoreApplication::postEvent(shown, new QCloseEvent);
            }
        }
        shown->removeEventFilter(&watch);
        ASSERT_TRUE(requested);
        ASSERT_TRUE(seen && seen->seen);
        EXPECT_EQ(seen->text.toStdString(), "Do you want to stop importing this file?\n(No chart "
                                            "will be created if you stop.)");
        EXPECT_TRUE(dialog.cancelled);
        EXPECT_EQ(afterAnswer, 0);
        const std::optional<Clock::time_point> handled =
            GetParam() == StopRequest::StopButton ? pressed : watch.closeAsked;
        ASSERT_TRUE(handled.has_value());
        best = std::min(best, std::chrono::duration<double, std::milli>(*handled - posted).count());
    }
    EXPECT_LT(best, 100) << "the request waited " << best << " ms for the worker's pump";
}

INSTANTIATE_TEST_SUITE_P(ButtonAndClose, StatusDialogQtStop,
                         ::testing::Values(StopRequest::StopButton, StopRequest::CloseRequest));

} // namespace
