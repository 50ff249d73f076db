/*
 * Builds the picture's context menu, with each item tied to a command id. An item's state is read
 * from the view once, while the menu is built, and its command is routed only when it is chosen:
 * to the view if it handles the command, otherwise to the main frame around it.
 */
#include "app/imageview/imageviewmenu.h"

#include "app/frame/commandids.h"
#include "app/frame/gxmainframe.h"
#include "app/imageview/imageviewcommands.h"
#include "app/imageview/imageviewwindow.h"
#include "view/ui/window/chartcommands.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace {

void AddCommand(QMenu& menu, ImageViewWindow& view, int command, const QString& text, QActionGroup* checks = nullptr)
{
    QAction* action = menu.addAction(text);
    action->setProperty("gxCommand", command);
    // Only the view's own commands are greyed here; the others stay enabled.
    const bool own = view.HandlesCommand(command);
    if (own)
        action->setEnabled(view.IsCommandEnabled(command));
    if (checks) {
        action->setCheckable(true);
        // A command without a checked state counts as unchecked.
        action->setChecked(view.IsCommandChecked(command).value_or(false));
        checks->addAction(action);
    }
    // The action holds a guarded pointer, so choosing it after the view has gone does nothing.
    QPointer<ImageViewWindow> target(&view);
    QObject::connect(action, &QAction::triggered, &menu, [target, command] {
        if (!target)
            return;
        if (target->HandlesCommand(command)) {
            // Asked again because the state may have changed while the menu was open, for example
            // when the document closed.
            if (target->IsCommandEnabled(command))
                target->RunCommand(command);
        } else if (auto* frame = qobject_cast<GxMainFrame*>(target->window())) {
            // A view whose top-level window is not the main frame fails the cast, and the command
            // is dropped.
            frame->Dispatch(command);
        }
    });
}

} // namespace

QMenu* BuildImageViewMenu(ImageViewWindow& view)
{
    auto* menu = new QMenu(&view);
    menu->setObjectName(QStringLiteral("popup1111"));
    AddCommand(*menu, view, ChartCmd::Copy, QStringLiteral("&Copy\tCtrl+C"));
    QMenu* display = menu->addMenu(QStringLiteral("&Display Options"));
    AddCommand(*display, view, ImageCmd::ZoomIn, QStringLiteral("Zoom &In"));
    AddCommand(*display, view, ImageCmd::ZoomOut, QStringLiteral("Zoom &Out"));
    display->addSeparator();
    // The zoom steps and Shrink to Fit share one group, so at most one of them shows a check.
    auto* checks = new QActionGroup(menu);
    checks->setExclusive(true);
    const char* steps[] = {"&66%", "&100%", "&200%", "&300%", "&400%"};
    // The ids run in the order of the labels: i = 2 gives 5079, the 200% step. Reordering the
    // labels would tie them to the wrong zoom.
    for (int i = 0; i < 5; ++i)
        AddCommand(*display, view, ImageCmd::Zoom66 + i, QString::fromLatin1(steps[i]), checks);
    display->addSeparator();
    AddCommand(*display, view, ImageCmd::ShrinkToFit, QStringLiteral("Shrink to &Fit"), checks);
    menu->addSeparator();
    AddCommand(*menu, view, Cmd::HelpContents, QStringLiteral("&Help"));
    AddCommand(*menu, view, Cmd::About, QStringLiteral("&About..."));
    return menu;
}
