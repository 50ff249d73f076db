#pragma once
// The user-interface services that core code asks for: progress windows, message boxes, busy
// cursors and the pumping of waiting events. Core code only sees these abstract classes; the
// application registers the Qt implementation at start-up, tests register the headless one
// (platform/headlessui.h). Until something is registered a quiet default answers, so
// UserInterface() never leaves core code with nothing to call. (Not "Ui": that is the
// namespace of the classes generated from .ui forms.)
//
// Everything runs on the user-interface thread. Texts are Windows-1252 bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The button set of a message box; the values are the stored message table's words.
enum class MessageButtons { Ok = 0, YesNoCancel = 3, YesNo = 4 };

// The icon of a message box, also the sound of its beep; the values are the stored words.
enum class MessageIcon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };

// The button the user chose. The values are the classic message box results, which callers
// compare and pass on as integers; None means no box was shown.
enum class MessageAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class CursorShape {
    Arrow,       // the normal pointer
    SystemWait,  // the system's wait cursor
    ProgramBusy, // the program's own busy cursor
};

// The answer that changes nothing: OK, No, or Cancel. The default services give it when no
// one can be asked.
MessageAnswer SafeAnswer(MessageButtons buttons);

// A window that core code can name as the owner of a message box or as the parent of a
// progress window. The progress notifications tell a parent window that a progress window made
// for it opens or closes (the main frame shows its wait cursor meanwhile).
class UiWindow {
public:
    virtual ~UiWindow();
    virtual void ProgressOpened() {}
    virtual void ProgressClosed() {}
};

// A modeless progress window: message line, gauge, counter line, Stop button, checkbox.
// It only shows what it is given; the meaning of Stop is decided by its owner.
class ProgressWindow : public UiWindow {
public:
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetMessageLine(const std::string& text) = 0;
    virtual void SetCounterLine(const std::string& text) = 0;
    virtual void SetGaugeRange(int maximum) = 0; // the gauge runs from 0 to maximum
    virtual void SetGaugeValue(int value) = 0;   // kept within the gauge's range
    virtual int GaugeValue() const = 0;
    virtual void ShowStop(bool shown) = 0;
    virtual void EnableStop(bool enabled) = 0;
    // Shows the checkbox with that text, or hides it when there is none.
    virtual void ShowCheckbox(const std::optional<std::string>& text) = 0;
    virtual bool IsChecked() const = 0;
    // Shows the window centred on the screen, without waiting for it.
    virtual void Show() = 0;
    // Paints the window now, not at the next pump, so that progress is seen during long work.
    // Long work calls it after every record: an implementation may paint less often (the Qt
    // one at most every few tens of milliseconds, and what it skipped at the next handled
    // events).
    virtual void RepaintNow() = 0;
};

struct MessageBoxRequest {
    UiWindow* owner = nullptr; // null: no owner window
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// The system's open and save dialogs.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    UiWindow* owner = nullptr;
    Kind kind = Kind::Open;
    std::string title; // empty: the dialog's own
    // Pairs of description and pattern, each followed by "|", as the program writes them:
    // "HTML (*.HTM)|*.htm|All files (*.*)|*.*|".
    std::string filter;
    std::string defaultExtension; // added to a saved name that has none ("RTF")
    std::string initialPath;
    bool offerLaunch = false; // a "Launch file after creating" check box below the dialog
    bool launch = true;       // its state when the dialog opens
};

struct FileDialogAnswer {
    bool accepted = false;
    std::string path;
    bool launch = false; // the check box's state when a name was chosen
    // The 1-based position, in the request's filter, of the entry the user chose; 0 when
    // unknown.
    int filterIndex = 0;
};

// Names one pushed cursor, so that it can be removed even when it is no longer the newest.
using CursorToken = std::uint64_t;

class UiServices {
public:
    virtual ~UiServices();

    // A new, not yet shown progress window for parent (or none). onStop is called when the user
    // asks to stop: the Stop button, the Escape key or closing the window; the window never
    // closes itself.
    virtual std::unique_ptr<ProgressWindow> CreateProgressWindow(UiWindow* parent,
                                                                 std::function<void()> onStop) = 0;

    // Shows a modal message box and returns the button chosen.
    virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;

    // The system sound that goes with an icon.
    virtual void Beep(MessageIcon sound) = 0;

    // Shows shape until the returned token is popped; the newest pushed cursor that is still
    // there is the one shown, and with none the normal cursor handling applies again.
    virtual CursorToken PushCursor(CursorShape shape) = 0;
    virtual void PopCursor(CursorToken token) = 0;

    // Lets the waiting user-interface events be handled, so that Stop can be pressed between
    // steps of long work. Long work calls it after every record: while a progress window is
    // open an implementation may handle them less often (the Qt one at most every few tens of
    // milliseconds, so that Stop still answers at once), which keeps the call cheap.
    virtual void PumpWaitingMessages() = 0;

    // The application's main window, the owner of application-wide message boxes; null when
    // there is none.
    virtual UiWindow* MainWindow() = 0;

    // Asks for a file; without a user interface nothing is chosen.
    virtual FileDialogAnswer AskForFile(const FileDialogRequest& request);
    // Opens a file the program wrote with the desktop's application for it; false when it
    // could not be handed over.
    virtual bool OpenWithDesktop(const std::string& path);
    // Opens a web address (a record's page at its publisher) in the desktop's browser; only an
    // http or https address is handed over (IsWebAddress), anything else gives false.
    virtual bool OpenWebAddress(const std::string& url);
};

// Whether url is an http or https address ("http://" or "https://" in any case, then a host).
// Addresses taken from a chart cell or a record come from the input file: any other scheme
// (file:, javascript:, a program name) is never handed to the desktop.
bool IsWebAddress(const std::string& url);

// The registered services, or the default ones when none are registered.
UiServices& UserInterface();

// Registers services for the whole process and returns the ones they replace (null for the
// default). Registering null brings the default back.
std::unique_ptr<UiServices> InstallUiServices(std::unique_ptr<UiServices> services);

// Registers services for its lifetime and then puts back the ones that were there before.
class ScopedUiServices {
public:
    explicit ScopedUiServices(std::unique_ptr<UiServices> services);
    ~ScopedUiServices();
    ScopedUiServices(ScopedUiServices&& other) noexcept;
    ScopedUiServices& operator=(ScopedUiServices&&) = delete;
    ScopedUiServices(const ScopedUiServices&) = delete;
    ScopedUiServices& operator=(const ScopedUiServices&) = delete;

private:
    std::unique_ptr<UiServices> previous_;
    bool active_ = true;
};
