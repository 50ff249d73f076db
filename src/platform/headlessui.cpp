/*
 * Plays the user's part from a script and records what the calling code shows. Each progress
 * window shares its record with this object, so the record can still be read after the window is
 * destroyed. Scripted answers wait in queues that message boxes and file dialogs empty from the
 * front, while timed actions wait under a pump number and run inside PumpWaitingMessages. A script
 * must therefore be set up before the call that is to use it.
 */
#include "platform/headlessui.h"

#include <algorithm>
#include <stdexcept>

namespace {

class HeadlessProgressWindow final : public ProgressWindow {
public:
    explicit HeadlessProgressWindow(std::shared_ptr<HeadlessProgressRecord> record)
        : record_(std::move(record))
    {
        record_->window = this;
    }
    ~HeadlessProgressWindow() override
    {
        // The record outlives the window, so the handler is dropped here: what it captured is
        // released, and NewestOpenWindow passes over this record from now on.
        record_->open = false;
        record_->onStop = nullptr;
    }

    void SetCaption(const std::string& text) override { record_->caption = text; }
    void SetMessageLine(const std::string& text) override
    {
        record_->messageLine = text;
        record_->messageLines.push_back(text);
    }
    void SetCounterLine(const std::string& text) override
    {
        record_->counterLine = text;
        record_->counterLines.push_back(text);
    }
    void SetGaugeRange(int maximum) override
    {
        record_->gaugeMaximum = std::max(maximum, 0);
        // Shrinking the range below the value pulls the value down and records that as a step of
        // its own: with the gauge at 80, a maximum of 50 adds 50 to gaugeValues.
        if (record_->gaugeValue > record_->gaugeMaximum)
            SetGaugeValue(record_->gaugeMaximum);
    }
    void SetGaugeValue(int value) override
    {
        record_->gaugeValue = std::clamp(value, 0, record_->gaugeMaximum);
        record_->gaugeValues.push_back(record_->gaugeValue);
    }
    int GaugeValue() const override { return record_->gaugeValue; }
    void ShowStop(bool shown) override { record_->stopShown = shown; }
    void EnableStop(bool enabled) override { record_->stopEnabled = enabled; }
    void ShowCheckbox(const std::optional<std::string>& text) override
    {
        record_->checkboxText = text;
    }
    // A tick counts only while a checkbox is shown, though SetChecked stores it either way.
    bool IsChecked() const override { return record_->checkboxText && record_->checked; }
    void Show() override { record_->shown = true; }
    void RepaintNow() override { ++record_->repaints; }

private:
    std::shared_ptr<HeadlessProgressRecord> record_;
};

} // namespace

void HeadlessUi::AnswerNextMessage(MessageAnswer answer)
{
    answers_.push_back(answer);
}

void HeadlessUi::AtPump(int pumps, std::function<void()> action)
{
    // The stored number is absolute: after 3 pumps, a request for 2 is kept as 5. Zero or less
    // counts as 1, because a pump already past would never be matched.
    pumpActions_.emplace_back(pumps_ + std::max(pumps, 1), std::move(action));
}

void HeadlessUi::PressStopAfterPumps(int pumps)
{
    AtPump(pumps, [this] { PressStop(); });
}

void HeadlessUi::ConfirmStopAfterPumps(int pumps)
{
    AtPump(pumps, [this] { PressStopAnswering(MessageAnswer::Yes); });
}

void HeadlessUi::DeclineStopAfterPumps(int pumps)
{
    AtPump(pumps, [this] { PressStopAnswering(MessageAnswer::No); });
}

void HeadlessUi::PressStopAnswering(MessageAnswer answer)
{
    // At the front, the answer reaches the question this Stop raises before any scripted earlier.
    // With two already waiting, before is 3; a size still at 3 afterwards means no box took an
    // answer.
    answers_.push_front(answer);
    std::size_t before = answers_.size();
    PressStop();
    // A Stop that asked nothing (stopping not allowed) must not leave its answer for the
    // next, unrelated message box.
    if (answers_.size() == before)
        answers_.pop_front();
}

bool HeadlessUi::PressStop()
{
    HeadlessProgressRecord* window = NewestOpenWindow();
    if (!window)
        return false;
    // A copy: the handler may run a message box that records more windows.
    std::function<void()> onStop = window->onStop;
    if (onStop)
        onStop();
    return true;
}

void HeadlessUi::SetChecked(bool checked)
{
    if (HeadlessProgressRecord* window = NewestOpenWindow())
        window->checked = checked;
}

void HeadlessUi::SetMainWindow(UiWindow* window)
{
    mainWindow_ = window;
}

HeadlessProgressRecord* HeadlessUi::NewestOpenWindow()
{
    // Searching from the newest back gives a nested window the press first, and the one beneath it
    // once the nested one is closed.
    for (auto it = progress_.rbegin(); it != progress_.rend(); ++it)
        if ((*it)->open)
            return it->get();
    return nullptr;
}

const HeadlessProgressRecord& HeadlessUi::LastProgressWindow() const
{
    if (progress_.empty())
        throw std::logic_error("no progress window was made");
    return *progress_.back();
}

CursorShape HeadlessUi::CurrentCursor() const
{
    return cursors_.Top().value_or(CursorShape::Arrow);
}

std::unique_ptr<ProgressWindow> HeadlessUi::CreateProgressWindow(UiWindow* parent,
                                                                 std::function<void()> onStop)
{
    auto record = std::make_shared<HeadlessProgressRecord>();
    record->parent = parent;
    record->onStop = std::move(onStop);
    // The list takes its own share of the record before the move below empties the local pointer.
    progress_.push_back(record);
    return std::make_unique<HeadlessProgressWindow>(std::move(record));
}

MessageAnswer HeadlessUi::ShowMessageBox(const MessageBoxRequest& request)
{
    MessageAnswer answer = SafeAnswer(request.buttons);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    messages_.push_back({request.owner, request.caption, request.text, request.buttons,
                         request.icon, answer});
    return answer;
}

void HeadlessUi::Beep(MessageIcon sound)
{
    beeps_.push_back(sound);
}

CursorToken HeadlessUi::PushCursor(CursorShape shape)
{
    const CursorToken token = cursors_.Push(shape);
    cursorChanges_.push_back(CurrentCursor());
    return token;
}

void HeadlessUi::PopCursor(CursorToken token)
{
    // An unknown or already popped token records nothing. Popping a cursor that lies under a newer
    // one does record an entry, which repeats the cursor still shown.
    if (cursors_.Pop(token))
        cursorChanges_.push_back(CurrentCursor());
}

void HeadlessUi::PumpWaitingMessages()
{
    // The count goes up before any action runs, so an action that scripts another for 1 pump ahead
    // gets it at the next pump, not this one.
    int pump = ++pumps_;
    // Actions may script further actions: take the due ones out before running them.
    std::vector<std::function<void()>> due;
    // erase hands back the following entry, so the iterator steps on only past entries that stay.
    // Actions due at the same pump run in the order they were added.
    for (auto it = pumpActions_.begin(); it != pumpActions_.end();) {
        if (it->first == pump) {
            due.push_back(std::move(it->second));
            it = pumpActions_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due)
        action();
}

void HeadlessUi::AnswerNextFileDialog(FileDialogAnswer answer)
{
    fileAnswers_.push_back(std::move(answer));
}

FileDialogAnswer HeadlessUi::AskForFile(const FileDialogRequest& request)
{
    // Recorded before the answer is looked up, so a cancelled dialog is listed too.
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty())
        return {};
    FileDialogAnswer answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

bool HeadlessUi::OpenWithDesktop(const std::string& path)
{
    opened_.push_back(path);
    return true;
}

bool HeadlessUi::OpenWebAddress(const std::string& url)
{
    // A refused address is not recorded, so the list holds only those that were accepted.
    if (!IsWebAddress(url))
        return false;
    webAddresses_.push_back(url);
    return true;
}
