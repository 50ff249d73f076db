/*
 * Keeps the process-wide user-interface services and makes sure callers have some to use.
 * UserInterface returns the installed services, or quiet ones that need no windows when the slot
 * is empty. ScopedUiServices installs services and puts the previous ones back when it ends, so
 * guards must end in the reverse order of their making. The file also holds the fallback answers
 * for message boxes and the check on web addresses.
 */
#include "platform/uiservices.h"

#include <cctype>

#include <algorithm>
#include <cstdio>
#include <utility>

UiWindow::~UiWindow() = default;
UiServices::~UiServices() = default;

// Picks the answer used when nobody can be asked: the one that declines, where the buttons offer
// one.
MessageAnswer SafeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::Ok: break;
    }
    return MessageAnswer::Ok;
}

namespace {

// Used when no user interface is registered (a tool run without windows): progress is kept
// but not shown, and messages go to the standard error stream so that none is lost.
class QuietProgressWindow final : public ProgressWindow {
public:
    void SetCaption(const std::string&) override {}
    void SetMessageLine(const std::string&) override {}
    void SetCounterLine(const std::string&) override {}
    void SetGaugeRange(int maximum) override
    {
        maximum_ = std::max(maximum, 0);
        // Lowering the maximum pulls the value down with it: a value of 80 with a new maximum of
        // 50 becomes 50.
        value_ = std::clamp(value_, 0, maximum_);
    }
    void SetGaugeValue(int value) override { value_ = std::clamp(value, 0, maximum_); }
    int GaugeValue() const override { return value_; }
    void ShowStop(bool) override {}
    void EnableStop(bool) override {}
    void ShowCheckbox(const std::optional<std::string>&) override {}
    bool IsChecked() const override { return false; }
    void Show() override {}
    void RepaintNow() override {}

private:
    int maximum_ = 100;
    int value_ = 0;
};

class QuietUiServices final : public UiServices {
public:
    std::unique_ptr<ProgressWindow> CreateProgressWindow(UiWindow*, std::function<void()>) override
    {
        return std::make_unique<QuietProgressWindow>();
    }
    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return SafeAnswer(request.buttons);
    }
    void Beep(MessageIcon) override {}
    // Each push gets a new token, starting with 1, although no cursor is kept.
    CursorToken PushCursor(CursorShape) override { return ++lastToken_; }
    void PopCursor(CursorToken) override {}
    void PumpWaitingMessages() override {}
    UiWindow* MainWindow() override { return nullptr; }

private:
    CursorToken lastToken_ = 0;
};

// The registry: the one process-wide slot for the user-interface services.
std::unique_ptr<UiServices>& Registered()
{
    // Made at the first call, so the slot is ready even when it is used during static
    // initialisation.
    static std::unique_ptr<UiServices> services;
    return services;
}

UiServices& Quiet()
{
    static QuietUiServices quiet;
    return quiet;
}

} // namespace

UiServices& UserInterface()
{
    // The reference is good only while these services stay installed, so callers should not keep
    // it beyond that.
    UiServices* services = Registered().get();
    return services ? *services : Quiet();
}

std::unique_ptr<UiServices> InstallUiServices(std::unique_ptr<UiServices> services)
{
    // The caller becomes the owner of the old services; dropping the result destroys them.
    // Installing null empties the slot and brings the quiet ones back.
    return std::exchange(Registered(), std::move(services));
}

ScopedUiServices::ScopedUiServices(std::unique_ptr<UiServices> services)
    : previous_(InstallUiServices(std::move(services)))
{
}

ScopedUiServices::~ScopedUiServices()
{
    if (active_)
        InstallUiServices(std::move(previous_));
}

// The moved-from guard becomes inactive, so the previous services are put back only once.
ScopedUiServices::ScopedUiServices(ScopedUiServices&& other) noexcept
    : previous_(std::move(other.previous_)), active_(std::exchange(other.active_, false))
{
}

FileDialogAnswer UiServices::AskForFile(const FileDialogRequest&) { return {}; }

bool UiServices::OpenWithDesktop(const std::string&) { return false; }

bool UiServices::OpenWebAddress(const std::string&) { return false; }

bool IsWebAddress(const std::string& url)
{
    std::string start;
    for (std::size_t i = 0; i < url.size() && i < 8; ++i)
        start += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    std::size_t host = 0;
    if (start.rfind("https://", 0) == 0)
        host = 8;
    else if (start.rfind("http://", 0) == 0)
        host = 7;
    else
        return false;
    if (host >= url.size())
        return false;
    // Spaces and control characters are refused anywhere in the text; the unsigned cast lets bytes
    // from 0x80 up pass.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    const char first = url[host];
    return first != '/' && first != '?' && first != '#';
}
