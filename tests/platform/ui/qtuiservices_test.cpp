/*
 * Drives the Qt interface services through real widgets and compares what callers set with what Qt
 * shows. Most tests share a fixture that makes a progress window through the service and then
 * looks up the dialog's controls by object name; stop requests come back through a callback that
 * counts them. Later tests are about timing and nesting: how often pumps handle events while a
 * progress window is open, which clicks the main window lets through, and what becomes of a
 * message asked for during a paint.
 */
#include "platform/ui/qtuiservices.h"
#include "qttesthelpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>

namespace {

class QtUiServicesTest : public ::testing::Test {
protected:
    // Control searches dialog, which is null until this has run. The stop callback captures the
    // fixture, so the window must not outlive the test.
    std::unique_ptr<ProgressWindow> MakeWindow()
    {
        auto window = services.CreateProgressWindow(nullptr, [this] { ++stops; });
        dialog = WidgetOf(window.get());
        return window;
    }
    template <class T> T* Control(const char* name) const
    {
        // The result is null when no child of type T has the name, so a control of the wrong class
        // fails like a missing one.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    static Qt::CursorShape OverrideShape()
    {
        // Qt keeps override cursors as a stack and gives its top here, or null when the stack is
        // empty.
        QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor: no override
    }

    QtUiServices services;
    QWidget* dialog = nullptr;
    int stops = 0;
};

TEST_F(QtUiServicesTest, ProgressWindowIsTheFormWithItsControls)
{
    auto window = MakeWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "StatusDialogForm");
    EXPECT_EQ(dialog->windowTitle(), "Progress");
    struct Expected {
        const char* name;
        int id;
    };
    // Looked up as plain QWidget, so that one loop serves every control class. A control without
    // the property would read as 0, which is none of the expected ids.
    for (Expected e : {Expected{"counterLine", 1793}, Expected{"stopButton", 1794},
                       Expected{"messageLine", 1795}, Expected{"userCheckbox", 1796},
                       Expected{"gauge", 208}}) {
        QWidget* control = Control<QWidget>(e.name);
        ASSERT_NE(control, nullptr) << e.name;
        EXPECT_EQ(control->property("controlId").toInt(), e.id) << e.name;
    }
    EXPECT_EQ(Control<QPushButton>("stopButton")->text(), "Stop");
    EXPECT_EQ(Control<QLabel>("messageLine")->text(), "The chart is being created...");
    EXPECT_EQ(Control<QCheckBox>("userCheckbox")->text(), "User option checkbox");
    EXPECT_EQ(Control<QLabel>("counterLine")->text(), "");
}

TEST_F(QtUiServicesTest, ProgressWindowShowsTextsAndTheGauge)
{
    auto window = MakeWindow();
    window->SetCaption("Extracting records");
    // The bytes \x93 and \x94 are curly quotes in Windows-1252. The label has to show them as the
    // Unicode quotes, and the tags as ordinary characters.
    window->SetMessageLine("Reading \x93new\x94 <b>file</b>");
    window->SetCounterLine("Record 3 of 10");
    window->SetGaugeRange(200);
    window->SetGaugeValue(50);
    window->Show();
    window->RepaintNow();
    EXPECT_TRUE(dialog->isVisible());
    // Show returns at once (the work goes on), while the window blocks input to the others.
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Extracting records");
    auto* message = Control<QLabel>("messageLine");
    EXPECT_EQ(message->text(), QString::fromUtf8("Reading \u201cnew\u201d <b>file</b>"));
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(Control<QLabel>("counterLine")->text(), "Record 3 of 10");
    auto* gauge = Control<QProgressBar>("gauge");
    EXPECT_EQ(gauge->maximum(), 200);
    EXPECT_EQ(gauge->value(), 50);
    // QProgressBar ignores a value outside its range. Passed on unchanged, 500 would leave the bar
    // at 50, so it has to be cut to 200 first.
    window->SetGaugeValue(500); // stops at the end instead of being ignored
    EXPECT_EQ(gauge->value(), 200);
    EXPECT_EQ(window->GaugeValue(), 200);
    // A QProgressBar with minimum and maximum both 0 turns into a busy indicator, which is why the
    // maximum must stay above 0 even for an empty range.
    window->SetGaugeRange(0); // an empty bar, not a busy animation
    EXPECT_EQ(gauge->value(), 0);
    EXPECT_GT(gauge->maximum(), 0);
}

TEST_F(QtUiServicesTest, StopButtonEscapeAndCloseAskToStopButNeverClose)
{
    auto window = MakeWindow();
    window->Show();
    Control<QPushButton>("stopButton")->click();
    EXPECT_EQ(stops, 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the dialog and handled before sendEvent returns, so the test needs no
    // keyboard focus and can read the count on the next line.
    QCoreApplication::sendEvent(dialog, &escape);
    EXPECT_EQ(stops, 2);
    // The dialog has to turn the close event into a stop request and refuse it, which leaves the
    // window visible.
    dialog->close();
    EXPECT_EQ(stops, 3);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(QtUiServicesTest, StopButtonAndCheckboxFollowTheirSettings)
{
    auto window = MakeWindow();
    window->ShowStop(false);
    // No value hides the checkbox; a string, as further down, shows it with that text.
    window->ShowCheckbox(std::nullopt);
    window->Show();
    auto* stop = Control<QPushButton>("stopButton");
    auto* checkbox = Control<QCheckBox>("userCheckbox");
    EXPECT_FALSE(stop->isVisible());
    EXPECT_FALSE(checkbox->isVisible());
    // Checked directly on the widget while it is hidden. IsChecked has to say false now but true
    // at the end, once the box is shown again, so hiding masks the check mark without clearing it.
    checkbox->setChecked(true);
    EXPECT_FALSE(window->IsChecked()); // a hidden checkbox is not an answer
    window->ShowStop(true);
    window->EnableStop(false);
    window->ShowCheckbox(std::string("Keep \xE9t\xE9"));
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(checkbox->isVisible());
    EXPECT_EQ(checkbox->text(), QString::fromUtf8("Keep \u00e9t\u00e9"));
    EXPECT_TRUE(window->IsChecked());
}

// One trip through a message box: buttons and icon go into the request, click is the button to
// press, shown and qtIcon are what Qt must display, and answer is what the caller must get back.
struct BoxCase {
    MessageButtons buttons;
    MessageIcon icon;
    QMessageBox::StandardButton click;
    QMessageBox::StandardButtons shown;
    QMessageBox::Icon qtIcon;
    MessageAnswer answer;
};

// Builds on the fixture so that each case has a progress window to act as the owner of its box.
class QtMessageBoxes : public QtUiServicesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(QtMessageBoxes, ShowTheButtonsAndIconAndReturnTheChoice)
{
    const BoxCase& c = GetParam();
    auto window = MakeWindow();
    window->Show();
    // ShowMessageBox returns only with an answer, so the click has to be arranged beforehand. What
    // the helper notes about the box is read after the call.
    auto seen = AnswerNextMessageBox(c.click);
    MessageAnswer answer = services.ShowMessageBox(
        {window.get(), "Grallix", "Save <i>100%</i> of \x93it\x94?", c.buttons, c.icon});
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen->buttons, c.shown);
    EXPECT_EQ(seen->icon, c.qtIcon);
    EXPECT_EQ(seen->title, "Grallix");
    EXPECT_EQ(seen->text, QString::fromUtf8("Save <i>100%</i> of \u201cit\u201d?"));
    // The request names a ProgressWindow as owner; the box must get that window's dialog as its
    // parent, not the main window or nothing.
    EXPECT_EQ(seen->parent, dialog);
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoxCase.
void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << static_cast<int>(c.buttons) << " answered " << static_cast<int>(c.answer);
}

// The icon names differ between the two sides: Exclamation becomes Warning and Stop becomes
// Critical. YesNo is run once for each of its answers.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QtMessageBoxes,
    ::testing::Values(
        BoxCase{MessageButtons::Ok, MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok,
                QMessageBox::Warning, MessageAnswer::Ok},
        BoxCase{MessageButtons::YesNo, MessageIcon::Information, QMessageBox::Yes,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Information, MessageAnswer::Yes},
        BoxCase{MessageButtons::YesNo, MessageIcon::Stop, QMessageBox::No,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Critical, MessageAnswer::No},
        BoxCase{MessageButtons::YesNoCancel, MessageIcon::Question, QMessageBox::Cancel,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
                MessageAnswer::Cancel}));

TEST_F(QtUiServicesTest, CursorsAreTheApplicationsOverrideCursor)
{
    CursorToken wait = services.PushCursor(CursorShape::SystemWait);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    CursorToken busy = services.PushCursor(CursorShape::ProgramBusy);
    EXPECT_EQ(OverrideShape(), Qt::BusyCursor);
    // The wait cursor lies under the busy one, so removing it must not change what is seen. Qt can
    // only restore the top cursor, so the token has to decide which one goes.
    services.PopCursor(wait);
    EXPECT_EQ(OverrideShape(), Qt::BusyCursor);
    services.PopCursor(busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUiServicesTest, ArrowOverStopButtonWhileTheDialogWaits)
{
    auto window = MakeWindow();
    window->Show();
    CursorToken wait = services.PushCursor(CursorShape::SystemWait);
    auto* stop = Control<QPushButton>("stopButton");
    QEvent enter(QEvent::Enter);
    // Sent by hand, so that the result does not depend on where the real pointer is.
    QCoreApplication::sendEvent(stop, &enter);
    EXPECT_EQ(OverrideShape(), Qt::ArrowCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(stop, &leave);
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    // No Leave follows this time, so destroying the window has to remove the arrow. If it stayed,
    // it would cover the wait cursor and also spoil the last check, that no override is left.
    QCoreApplication::sendEvent(stop, &enter);
    window.reset(); // a dialog that goes while hovered takes its arrow with it
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    services.PopCursor(wait);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUiServicesTest, PumpingHandlesWaitingEvents)
{
    bool handled = false;
    // A queued call waits until events are handled, even when it is made from the same thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handled = true; },
                              Qt::QueuedConnection);
    EXPECT_FALSE(handled);
    services.PumpWaitingMessages();
    EXPECT_TRUE(handled);
}

// Counts the pumps that handle events: a queued call that queues itself again runs once per
// event handling.
class HandledPumps {
public:
    HandledPumps() { Queue(); }
    // One call is usually still waiting when this object goes, and it captures a bare this
    // pointer. The flag tells it to return before it touches count or Queue.
    ~HandledPumps() { *alive_ = false; }
    int count = 0;

private:
    void Queue()
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive = alive_] {
                if (!*alive)
                    return;
                ++count;
                Queue();
            },
            Qt::QueuedConnection);
    }
    // Member initializers run before the constructor's body, so Queue already finds the flag. The
    // lambda holds its own share, which keeps the flag readable after this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Pumps as long work does, after every record, for about a fifth of a second; returns the
// number of pumps asked for and the milliseconds taken.
std::pair<int, double> PumpLikeLongWork(UiServices& services)
{
    // The steady clock is not moved by changes to the system time, which could cut the run short
    // or stretch it.
    const auto start = std::chrono::steady_clock::now();
    int pumps = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200)) {
        services.PumpWaitingMessages();
        ++pumps;
    }
    // The time is measured again, not taken as 200, because the last pump can run past the
    // deadline and the caller works out its limit from the true duration.
    return {pumps, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                       .count()};
}

TEST_F(QtUiServicesTest, WhileAProgressWindowIsOpenPumpsHandleEventsAtMostEveryInterval)
{
    auto window = MakeWindow();
    window->Show();
    HandledPumps handled;
    const auto [pumps, milliseconds] = PumpLikeLongWork(services);
    const int interval = static_cast<int>(QtUiServices::kProgressInterval.count());
    EXPECT_GE(handled.count, 1);
    // One handled pump per interval, with 2 to spare because the division rounds down and the
    // first pump may handle events at once. If the interval were 50 ms, a run of 200 ms would
    // allow 200 / 50 + 2 = 6.
    EXPECT_LE(handled.count, static_cast<int>(milliseconds) / interval + 2)
        << pumps << " pumps in " << milliseconds << " ms";
    // Without many more pumps than handled ones, the limit above would hold even with no pacing at
    // all.
    EXPECT_GT(pumps, 10 * handled.count);
}

TEST_F(QtUiServicesTest, WithoutAProgressWindowEveryPumpHandlesEvents)
{
    {
        auto window = MakeWindow(); // one that has come and gone paces nothing
        window->Show();
    }
    HandledPumps handled;
    for (int i = 0; i < 50; ++i)
        services.PumpWaitingMessages();
    EXPECT_GE(handled.count, 50);
}

// Updates given while long work pumps are shown by a later pump, whichever it is; outside
// long work they show at once (ProgressWindowShowsTextsAndTheGauge).
TEST_F(QtUiServicesTest, UpdatesDuringLongWorkShowAtTheNextHandledPump)
{
    auto window = MakeWindow();
    window->SetGaugeRange(100);
    window->Show();
    // Uses up the handling that is due right after Show, so that the updates below fall into the
    // paced stretch and may have to wait.
    services.PumpWaitingMessages(); // handles events: the window was just shown
    window->SetCounterLine("Record 1");
    window->SetGaugeValue(1);
    auto* gauge = Control<QProgressBar>("gauge");
    auto* counter = Control<QLabel>("counterLine");
    // The window's own value is current at once, whether or not the bar has caught up; the bar
    // itself is checked after the loop.
    EXPECT_EQ(window->GaugeValue(), 1);
    const auto start = std::chrono::steady_clock::now();
    // The two-second limit makes a lost update fail the test instead of hanging it. The gauge is
    // read afterwards without another pump, so it must have changed no later than the text.
    while (counter->text() != "Record 1" &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
        services.PumpWaitingMessages();
    EXPECT_EQ(counter->text(), "Record 1");
    EXPECT_EQ(gauge->value(), 1);
}

TEST(QtUiRegistration, RegisteredForTheGuardsLifetimeWithItsMainWindow)
{
    QWidget mainWidget;
    QtWidgetWindow mainWindow(&mainWidget);
    // Holds only if each earlier guard has ended, since the registration is shared by the whole
    // process.
    EXPECT_EQ(QtUiServices::Registered(), nullptr);
    {
        ScopedUiServices guard = RegisterQtUiServices(&mainWindow);
        ASSERT_NE(QtUiServices::Registered(), nullptr);
        EXPECT_EQ(UserInterface().MainWindow(), &mainWindow);
        EXPECT_EQ(WidgetOf(UserInterface().MainWindow()), &mainWidget);
    }
    EXPECT_EQ(QtUiServices::Registered(), nullptr);
}

// Long work pumps events so that its progress window paints and Stop answers; the window it
// belongs to must meanwhile stay under it and start nothing (a menu, a toolbar button, a close).
TEST_F(QtUiServicesTest, WhileAProgressWindowIsShownItStandsOverTheMainWindowWhichTakesNoInput)
{
    QWidget mainWidget;
    mainWidget.resize(400, 300);
    QPushButton button(QStringLiteral("Command"), &mainWidget);
    button.setGeometry(10, 10, 120, 30);
    int commands = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++commands; });
    // Clicked as the window system delivers it, so that a blocked window never sees it.
    auto clickCommand = [&] {
        // windowHandle is null until the native window exists, so this may be called only after
        // mainWidget is shown. The button is a direct child, so its geometry is already in the
        // window's coordinates.
        QTest::mouseClick(mainWidget.windowHandle(), Qt::LeftButton, {},
                          button.geometry().center());
        QCoreApplication::processEvents();
    };
    QtWidgetWindow mainWindow(&mainWidget);
    services.SetMainWindow(&mainWindow);
    mainWidget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWidget));

    {
        auto window = MakeWindow();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_NE(dialog->windowHandle(), nullptr);
        // The transient parent is what tells the window system to keep the dialog above the main
        // window.
        EXPECT_EQ(dialog->windowHandle()->transientParent(), mainWidget.windowHandle());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        clickCommand();
        EXPECT_EQ(commands, 0) << "a click on the main window ran a command during long work";
        // Stop stays live.
        QTest::mouseClick(Control<QPushButton>("stopButton"), Qt::LeftButton);
        EXPECT_EQ(stops, 1);
    }
    // The progress window is gone by now. A count of exactly 1 shows that clickCommand does reach
    // the button, and that the earlier click was dropped, not saved up for later.
    clickCommand();
    EXPECT_EQ(commands, 1) << "the main window stays blocked after the work";
    // mainWindow is a local and is destroyed before the fixture's services, which were given its
    // address.
    services.SetMainWindow(nullptr);
}

// A message asked for while a widget paints is shown after the paint, never inside it.
TEST(QtUiPainting, AMessageAskedForWhilePaintingIsShownAfterThePaint)
{
    QWidget owner;
    QtWidgetWindow ownerWindow(&owner);
    ScopedUiServices guard = RegisterQtUiServices(&ownerWindow);
    // The guard decides how long the services stay registered, so this pointer must not be used
    // after it.
    QtUiServices* services = QtUiServices::Registered();
    ASSERT_NE(services, nullptr);
    bool boxInsidePaint = false;
    MessageAnswer answer = MessageAnswer::None;
    QString shownText;
    // Closes the box when it shows, and notes whether a paint is still open then.
    bool painting = false;
    // The timer fires only while events are handled: inside ShowMessageBox if that opens a box,
    // otherwise in the qWait loop after the paint.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // With no modal widget, or one of another class, the cast gives null and the timer simply
        // tries again 5 ms later.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxInsidePaint = painting;
            shownText = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start();
    {
        // Stands in for a paint event, so no real painting is needed. It has to end before the
        // waiting loop, because the box may appear only after that.
        const QtUiServices::PaintScope scope;
        painting = true;
        MessageBoxRequest request;
        request.owner = &ownerWindow;
        request.caption = "Picture";
        request.text = "The picture could not be read.";
        request.buttons = MessageButtons::YesNo;
        // Nobody has seen the box yet, so the answer cannot be a user's choice. It must be No, the
        // one SafeAnswer gives for YesNo.
        answer = services->ShowMessageBox(request);
        painting = false;
    }
    EXPECT_EQ(answer, MessageAnswer::No) << "the asker gets the safe answer at once";
    EXPECT_TRUE(shownText.isEmpty()) << "the box was shown inside the paint";
    // Up to 100 waits of 10 ms, about a second, for the postponed box to appear and be closed.
    for (int i = 0; i < 100 && shownText.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(shownText, "The picture could not be read.");
    EXPECT_FALSE(boxInsidePaint);
}

} // namespace
