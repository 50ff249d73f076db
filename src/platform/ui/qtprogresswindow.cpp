#include "platform/ui/qtprogresswindow.h"

#include "platform/text.h"
#include "ui_qtprogresswindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

// The dialog itself. It never closes on its own: Escape and the window's close button ask
// the owner to stop, like the Stop button, and the worker destroys the window when done.
class StatusDialogWidget final : public QDialog {
public:
    StatusDialogWidget(UiServices& services, std::function<void()> onStop)
        : services_(services), onStop_(std::move(onStop))
    {
        form.setupUi(this);
        // Over the dialog the wait cursor, over the controls one can use the arrow.
        setCursor(Qt::WaitCursor);
        for (QWidget* control : {static_cast<QWidget*>(form.stopButton),
                                 static_cast<QWidget*>(form.userCheckbox)}) {
            control->setCursor(Qt::ArrowCursor);
            control->installEventFilter(this);
        }
        connect(form.stopButton, &QPushButton::clicked, this, [this] { RequestStop(); });
    }

    ~StatusDialogWidget() override { EndHover(); }

    Ui::StatusDialogForm form;

protected:
    void reject() override { RequestStop(); }

    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        RequestStop();
    }

    // While the application shows its override wait cursor, the arrow over the Stop button
    // and the checkbox comes from an arrow pushed on top of it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            BeginHover();
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            EndHover();
        return QDialog::eventFilter(watched, event);
    }

private:
    void RequestStop()
    {
        if (onStop_)
            onStop_();
    }

    void BeginHover()
    {
        if (!hoverCursor_)
            hoverCursor_ = services_.PushCursor(CursorShape::Arrow);
    }

    void EndHover()
    {
        if (hoverCursor_)
            services_.PopCursor(*std::exchange(hoverCursor_, std::nullopt));
    }

    UiServices& services_;
    std::function<void()> onStop_;
    std::optional<CursorToken> hoverCursor_;
};

QtProgressWindow::QtProgressWindow(QtUiServices& services, QWidget* owner,
                                   std::function<void()> onStop)
    : services_(services),
      owner_(owner),
      dialog_(std::make_unique<StatusDialogWidget>(services, std::move(onStop)))
{
    pendingTimer_.setSingleShot(true);
    pendingTimer_.setInterval(QtUiServices::kProgressInterval);
    QObject::connect(&pendingTimer_, &QTimer::timeout, &pendingTimer_, [this] { ShowPending(); });
    SetGaugeRange(maximum_);
    services_.ProgressWindowMade(this);
}

QtProgressWindow::~QtProgressWindow()
{
    services_.ProgressWindowGone(this);
}

void QtProgressWindow::SetCaption(const std::string& text)
{
    dialog_->setWindowTitle(Cp1252ToQString(text));
}

void QtProgressWindow::SetMessageLine(const std::string& text)
{
    message_ = text;
    Changed();
}

void QtProgressWindow::SetCounterLine(const std::string& text)
{
    counter_ = text;
    Changed();
}

void QtProgressWindow::SetGaugeRange(int maximum)
{
    maximum_ = std::max(maximum, 0);
    // The value stops at the new end, as a gauge's value does.
    value_ = std::clamp(value_, 0, maximum_);
    gaugeChanged_ = true;
    Changed();
}

void QtProgressWindow::SetGaugeValue(int value)
{
    // QProgressBar ignores values outside its range; the gauge stops at its ends instead.
    const int clamped = std::clamp(value, 0, maximum_);
    if (clamped == value_ && !gaugeChanged_)
        return;
    value_ = clamped;
    gaugeChanged_ = true;
    Changed();
}

void QtProgressWindow::Changed()
{
    if (!services_.Pacing())
        ShowPending();
    else if (!pendingTimer_.isActive())
        pendingTimer_.start();
}

void QtProgressWindow::ShowPending()
{
    if (message_)
        dialog_->form.messageLine->setText(Cp1252ToQString(*std::exchange(message_, std::nullopt)));
    if (counter_)
        dialog_->form.counterLine->setText(Cp1252ToQString(*std::exchange(counter_, std::nullopt)));
    if (gaugeChanged_) {
        gaugeChanged_ = false;
        // A bar whose range is 0..0 shows a busy animation; an empty range shows an empty bar.
        QProgressBar* gauge = dialog_->form.gauge;
        // QProgressBar paints itself at once on every visible step; here painting is left to
        // RepaintNow and the event handling, which pace it.
        const bool updates = gauge->updatesEnabled();
        gauge->setUpdatesEnabled(false);
        if (gauge->maximum() != std::max(maximum_, 1))
            gauge->setRange(0, std::max(maximum_, 1));
        gauge->setValue(value_);
        gauge->setUpdatesEnabled(updates);
    }
}

void QtProgressWindow::ShowStop(bool shown)
{
    dialog_->form.stopButton->setVisible(shown);
}

void QtProgressWindow::EnableStop(bool enabled)
{
    dialog_->form.stopButton->setEnabled(enabled);
}

void QtProgressWindow::ShowCheckbox(const std::optional<std::string>& text)
{
    if (text)
        dialog_->form.userCheckbox->setText(Cp1252ToQString(*text));
    dialog_->form.userCheckbox->setVisible(text.has_value());
}

bool QtProgressWindow::IsChecked() const
{
    return dialog_->form.userCheckbox->isVisibleTo(dialog_.get())
        && dialog_->form.userCheckbox->isChecked();
}

void QtProgressWindow::Show()
{
    ShowPending();
    dialog_->adjustSize();
    dialog_->setWindowModality(Qt::ApplicationModal);
    QWidget* owner = owner_ ? owner_->window() : nullptr;
    if (owner && owner->isVisible()) {
        // The window manager keeps a transient window above the window it belongs to.
        dialog_->winId();
        if (QWindow* handle = dialog_->windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
    QRect frame = dialog_->frameGeometry();
    if (owner && owner->isVisible()) {
        frame.moveCenter(owner->frameGeometry().center());
        dialog_->move(frame.topLeft());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        frame.moveCenter(screen->availableGeometry().center());
        dialog_->move(frame.topLeft());
    }
    dialog_->show();
    services_.ProgressWindowShown();
}

void QtProgressWindow::RepaintNow()
{
    // Painting is what costs on a real display: at most once per interval, whoever asks.
    const Clock::time_point now = Clock::now();
    if (now - lastPainted_ < QtUiServices::kProgressInterval)
        return;
    ShowPending();
    dialog_->repaint();
    lastPainted_ = Clock::now();
}

QWidget* QtProgressWindow::Widget() const
{
    return dialog_.get();
}
