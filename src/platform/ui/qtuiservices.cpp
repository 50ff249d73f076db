/*
 * Carries out user-interface requests with Qt: message boxes, file dialogs, the override cursor,
 * event pumping and opening files or web addresses. Progress windows add themselves to a list
 * here, and a pump hands them their pending changes before it handles events. The times kept by
 * the pump also tell those windows whether to hold changes back. Message boxes asked for during a
 * paint are put off through a count that PaintScope keeps. Without a widget application, messages
 * go to the standard error stream.
 */
#include "platform/ui/qtuiservices.h"

#include "platform/text.h"
#include "platform/ui/qtfilefilters.h"
#include "platform/ui/qtprogresswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QUrl>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <optional>

QtWindowHandle::~QtWindowHandle() = default;

QtWidgetWindow::QtWidgetWindow(QWidget* widget) : widget_(widget) {}

QWidget* QtWidgetWindow::Widget() const
{
    return widget_.data();
}

QWidget* WidgetOf(UiWindow* window)
{
    // The cast gives null both for a null window and for a window of another implementation, so
    // callers may pass either.
    auto* handle = dynamic_cast<QtWindowHandle*>(window);
    return handle ? handle->Widget() : nullptr;
}

namespace {

bool HaveWidgets()
{
    // The cast also fails when no application object exists yet, or when it is one without
    // widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

std::vector<QMessageBox::StandardButton> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::Ok: break;
    }
    return {QMessageBox::Ok};
}

MessageAnswer AnswerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::None;
    }
}

Qt::CursorShape QtShape(CursorShape shape)
{
    switch (shape) {
    case CursorShape::SystemWait: return Qt::WaitCursor;
    case CursorShape::ProgramBusy: return Qt::BusyCursor;
    case CursorShape::Arrow: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

QtUiServices::~QtUiServices()
{
    // The stack is emptied first so that ApplyCursor finds no shape and takes back the override
    // cursor, which would otherwise outlive these services.
    cursors_.Clear();
    ApplyCursor();
}

QtUiServices* QtUiServices::Registered()
{
    // UserInterface always returns some services, so the cast is what tells these from the quiet
    // ones or any others.
    return dynamic_cast<QtUiServices*>(&UserInterface());
}

void QtUiServices::SetMainWindow(UiWindow* window)
{
    mainWindow_ = window;
}

std::unique_ptr<ProgressWindow> QtUiServices::CreateProgressWindow(UiWindow* parent,
                                                                   std::function<void()> onStop)
{
    // The dialog is a window of its own, so that its lifetime is that of the object the worker
    // holds and no parent widget can delete it; it only stands over its owner's window.
    return std::make_unique<QtProgressWindow>(*this, WidgetOf(parent ? parent : mainWindow_),
                                              std::move(onStop));
}

// The services are looked up once and kept, so that the destructor lowers the same count the
// constructor raised. They must therefore outlive the scope. Scopes may nest, since painting_ is a
// count and not a flag.
QtUiServices::PaintScope::PaintScope() : services_(Registered())
{
    if (services_)
        ++services_->painting_;
}

QtUiServices::PaintScope::~PaintScope()
{
    if (services_)
        --services_->painting_;
}

// Answers in one of three ways: with no widgets it prints the text, during a paint it queues a
// copy, and otherwise it runs a modal box. The first two return SafeAnswer without waiting for the
// user.
MessageAnswer QtUiServices::ShowMessageBox(const MessageBoxRequest& request)
{
    if (!HaveWidgets()) {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return SafeAnswer(request.buttons);
    }
    if (painting_ > 0) {
        MessageBoxRequest later = request;
        later.owner = nullptr;                // the owner may be gone by then
        later.buttons = MessageButtons::Ok;   // the answer was already given
        // The copy is captured by value because the request may be gone when the timer fires. The
        // services are looked up again then, since others may be registered by that time; in that
        // case the message is not shown.
        QTimer::singleShot(0, QCoreApplication::instance(), [later] {
            if (QtUiServices* services = Registered())
                services->ShowMessageBox(later);
        });
        return SafeAnswer(request.buttons);
    }
    QMessageBox box(WidgetOf(request.owner));
    box.setIcon(IconOf(request.icon));
    box.setWindowTitle(Cp1252ToQString(request.caption));
    // Texts may quote file names and record data: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(Cp1252ToQString(request.text));
    std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(request.buttons);
    for (QMessageBox::StandardButton button : buttons)
        box.addButton(button);
    // The first button is Ok or Yes, so Enter confirms.
    box.setDefaultButton(buttons.front());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // A box that ends without a clicked button counts as None and is turned into the safe answer,
    // for example No for a YesNo box.
    MessageAnswer answer = clicked ? AnswerOf(box.standardButton(clicked)) : MessageAnswer::None;
    return answer == MessageAnswer::None ? SafeAnswer(request.buttons) : answer;
}

void QtUiServices::Beep(MessageIcon)
{
    if (HaveWidgets())
        QApplication::beep();
}

CursorToken QtUiServices::PushCursor(CursorShape shape)
{
    const CursorToken token = cursors_.Push(shape);
    ApplyCursor();
    return token;
}

void QtUiServices::PopCursor(CursorToken token)
{
    if (cursors_.Pop(token))
        ApplyCursor();
}

void QtUiServices::ApplyCursor()
{
    // Without a GUI application there is no override cursor to change, so only the flag is reset.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        overrideSet_ = false;
        return;
    }
    const std::optional<CursorShape> shape = cursors_.Top();
    if (!shape) {
        if (overrideSet_)
            QGuiApplication::restoreOverrideCursor();
        overrideSet_ = false;
        return;
    }
    // Qt stacks override cursors, but only one is ever set from here: the first push sets it and
    // later ones change it. Pushing SystemWait and then Arrow makes one set and one change, so a
    // single restore is enough once the stack is empty.
    QCursor cursor(QtShape(*shape));
    if (overrideSet_)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    overrideSet_ = true;
}

void QtUiServices::PumpWaitingMessages()
{
    if (!QCoreApplication::instance())
        return;
    const Clock::time_point now = Clock::now();
    // Noted even when the pump returns early below, because Pacing judges by how often pumps are
    // asked for, not by how often events are handled.
    lastPumpAsked_ = now;
    if (!progressWindows_.empty()) {
        // With the interval of 40 ms, a pump 10 ms after the last handled one returns here, and
        // one after 45 ms goes on. With no progress window open, every pump handles events.
        if (now - lastPumpHandled_ < kProgressInterval)
            return;
        // The controls get their new texts and values before the events are handled, so that this
        // same pump can paint them.
        for (QtProgressWindow* window : progressWindows_)
            window->ShowPending();
    }
    QCoreApplication::processEvents();
    // Measured after the events: a pump that itself takes long (painting on a loaded machine)
    // is followed by at least one interval of work.
    lastPumpHandled_ = Clock::now();
}

bool QtUiServices::Pacing() const
{
    // A pump asked for 10 ms ago gives true and the windows hold their changes; after 60 ms
    // without one it gives false and changes show at once.
    return Clock::now() - lastPumpAsked_ < kProgressInterval;
}

void QtUiServices::ProgressWindowMade(QtProgressWindow* window)
{
    progressWindows_.push_back(window);
}

void QtUiServices::ProgressWindowShown()
{
    // The next pump handles events, so that the window appears at once.
    lastPumpHandled_ = Clock::time_point{};
}

void QtUiServices::ProgressWindowGone(QtProgressWindow* window)
{
    // The list holds plain pointers, so a window must be taken out before it is destroyed, or the
    // next pump would call a dead object.
    std::erase(progressWindows_, window);
}

ScopedUiServices RegisterQtUiServices(UiWindow* mainWindow)
{
    auto services = std::make_unique<QtUiServices>();
    // The main window is set before the services are registered, so nobody can reach them without
    // it.
    services->SetMainWindow(mainWindow);
    return ScopedUiServices(std::move(services));
}

FileDialogAnswer QtUiServices::AskForFile(const FileDialogRequest& request)
{
    QWidget* parent = nullptr;
    if (auto* handle = dynamic_cast<QtWindowHandle*>(request.owner ? request.owner : mainWindow_))
        parent = handle->Widget();
    QFileDialog dialog(parent, Cp1252ToQString(request.title));
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Kept for the whole call, because the chosen filter is looked up in this same list
    // afterwards.
    const QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).toLower());
    if (!request.initialPath.empty())
        dialog.selectFile(QFile::decodeName(request.initialPath.c_str()));
    QCheckBox* launch = nullptr;
    if (request.offerLaunch) {
        // The check box needs the dialog's own widgets, which only Qt's dialog has.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        launch = new QCheckBox(QStringLiteral("Launch file after creating"), &dialog);
        launch->setChecked(request.launch);
        // rowCount is one past the last row, so the check box gets a new row of its own across all
        // columns but the first.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(launch, grid->rowCount(), 0, 1, grid->columnCount());
    }
    FileDialogAnswer answer;
    // A cancelled dialog returns the answer as default-constructed, with no path filled in.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    answer.launch = launch && launch->isChecked();
    // The 1-based position of the chosen entry in the program's filter.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

bool QtUiServices::OpenWithDesktop(const std::string& path)
{
    // Building the URL from a local path keeps characters such as # and % as part of the file
    // name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

bool QtUiServices::OpenWebAddress(const std::string& url)
{
    if (!IsWebAddress(url))
        return false;
    // The text is checked again as Qt parses it, so that the scheme tested is the one of the URL
    // that is opened.
    const QUrl address(QString::fromLatin1(url.c_str()), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(address);
}
