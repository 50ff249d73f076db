/*
 * Drives a progress window on behalf of a worker that runs on the same thread. The constructor
 * makes the window and Create() fills and shows it; after that SetRange and SetProgress store the
 * raw figures, and Figure() turns them into what the gauge and texts display. A press of Stop
 * comes back through the window's callback into Stop(), which asks the user and sets a flag for
 * the worker to read.
 */
#include "records/statusdialog.h"

#include "platform/stringtable.h"
#include "records/messageformat.h"

#include <algorithm>
#include <climits>

namespace {

// The dialog's default texts (resources/strings/statusdialog.txt).
constexpr int kDefaultCaption = 30700;
constexpr int kDefaultMessage = 30701;
constexpr int kDefaultCounterFormat = 30702;
constexpr int kDefaultStopQuestion = 30703;

std::string TextOrDefault(const char* text, int defaultId)
{
    return text ? std::string(text) : ResourceString(defaultId);
}

} // namespace

StatusDialog::StatusDialog(UiWindow* parent, StopCallback stopCallback, bool percentMode,
                           const char* caption, const char* message, const char* counterFormat,
                           const char* stopQuestion, bool stopAllowed, const char* checkboxText)
    : parent_(parent),
      caption_(TextOrDefault(caption, kDefaultCaption)),
      message_(TextOrDefault(message, kDefaultMessage)),
      counterFormat_(TextOrDefault(counterFormat, kDefaultCounterFormat)),
      stopQuestion_(TextOrDefault(stopQuestion, kDefaultStopQuestion)),
      checkboxText_(checkboxText ? std::optional<std::string>(checkboxText) : std::nullopt),
      percentMode_(percentMode),
      stopAllowed_(stopAllowed),
      stopCallback_(std::move(stopCallback))
{
    // The callback holds this, so the dialog must stay at one address for as long as the window
    // lives.
    window_ = UserInterface().CreateProgressWindow(parent, [this] { Stop(); });
    waitCursor_ = std::make_unique<WaitCursor>(parent, true);
    if (parent_)
        parent_->ProgressOpened();
}

StatusDialog::~StatusDialog()
{
    // The window goes first, while the members its callback uses still exist; the parent is told
    // once window and cursor are gone.
    window_.reset();
    waitCursor_.reset();
    if (parent_)
        parent_->ProgressClosed();
}

void StatusDialog::Create()
{
    window_->SetCaption(caption_);
    window_->SetMessageLine(message_);
    window_->ShowStop(stopAllowed_);
    SetRange(1);
    value_ = 0;
    window_->SetGaugeValue(0);
    window_->ShowCheckbox(checkboxText_);
    window_->Show();
}

void StatusDialog::SetMessage(const char* format)
{
    message_ = format ? format : "";
    window_->SetMessageLine(Filled(message_));
}

// The counter and message lines keep their old range until they are next filled, the counter by
// SetProgress and the message by SetMessage.
void StatusDialog::SetRange(int range)
{
    range_ = range;
    window_->SetGaugeRange(percentMode_ ? 100 : range);
}

void StatusDialog::SetProgress(int value)
{
    value_ = value;
    window_->SetGaugeValue(Figure());
    window_->SetCounterLine(Filled(counterFormat_));
    window_->RepaintNow();
}

int StatusDialog::GetProgress() const
{
    return window_->GaugeValue();
}

void StatusDialog::EnableStop(bool enable)
{
    stopEnabled_ = enable;
    window_->EnableStop(enable);
}

bool StatusDialog::IsChecked() const
{
    return window_->IsChecked();
}

void StatusDialog::Stop()
{
    // A disabled Stop button also disables the Escape key: the worker is in a step that
    // must not be cut short. A second press while the question is open is ignored.
    if (!stopAllowed_ || !stopEnabled_ || asking_)
        return;
    asking_ = true;
    MessageBoxRequest question;
    question.owner = window_.get();
    question.text = Filled(stopQuestion_);
    question.buttons = MessageButtons::YesNo;
    question.icon = MessageIcon::Information;
    MessageAnswer answer = UserInterface().ShowMessageBox(question);
    // Cleared before the answer is looked at, so that after a No the user can press Stop again.
    asking_ = false;
    if (answer != MessageAnswer::Yes)
        return;
    // Set before the callback runs, so the callback already sees the dialog as cancelled.
    cancelled = true;
    if (stopCallback_)
        stopCallback_(*this);
}

int StatusDialog::Figure() const
{
    if (!percentMode_)
        return value_;
    // A range of 0 has no percentage; the gauge then stays at 0.
    if (range_ == 0)
        return 0;
    // Multiplying in 64 bits matters: a value of 30000000 times 100 exceeds a 32-bit int. The
    // division drops the fraction, so 3 of 8 gives 37. A value beyond the range gives more than
    // 100; the clamp just keeps the result within int.
    long long percent = static_cast<long long>(value_) * 100 / range_;
    return static_cast<int>(std::clamp<long long>(percent, INT_MIN, INT_MAX));
}

std::string StatusDialog::Filled(const std::string& format) const
{
    return FormatCounts(format, Figure(), range_);
}
