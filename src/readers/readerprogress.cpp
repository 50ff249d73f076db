#include "readers/readerprogress.h"

#include "platform/gxapp.h"
#include "platform/uiservices.h"
#include "records/statusdialog.h"

#include <algorithm>
#include <limits>

ReaderProgress::ReaderProgress(StatusDialog* status, std::int64_t size)
    : status_(status), size_(size)
{
    if (status_)
        base_ = std::clamp(status_->GetProgress(), 0, 100);
    shown_ = base_;
}

int ReaderProgress::Percent(int base, std::int64_t position, std::int64_t size)
{
    base = std::clamp(base, 0, 100);
    if (size <= 0)
        return base;
    position = std::clamp<std::int64_t>(position, 0, size);
    const std::int64_t span = 100 - base;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 100;
    if (size <= kLargest)
        return base + static_cast<int>(position * span / size);
    // position * span would not fit in 64 bits: add position span times modulo size, counting
    // the wraps, which gives the same quotient exactly.
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    for (std::int64_t i = 0; i < span; ++i) {
        if (remainder >= size - position) {
            remainder -= size - position;
            ++quotient;
        } else {
            remainder += position;
        }
    }
    return base + static_cast<int>(quotient);
}

bool ReaderProgress::Step(std::int64_t position)
{
    if (!status_)
        return false;
    const int percent = Percent(base_, position, size_);
    if (percent > shown_) {
        shown_ = percent;
        status_->SetProgress(shown_);
    }
    PumpWaitingMessages();
    return status_->cancelled;
}

bool ReaderProgress::Stopped() const
{
    return status_ && status_->cancelled;
}

void ReaderProgress::PumpWaitingMessages()
{
    // The application object pumps through the user-interface services; without one (tools,
    // tests) the services are asked directly. Either way the events are pumped once.
    if (gxApp* app = gxApp::Instance())
        app->PumpWaitingMessages();
    else
        UserInterface().PumpWaitingMessages();
}
