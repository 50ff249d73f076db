#pragma once
// The find commands' window side with Qt: the frame's one Find and one Replace dialog (made on
// first use, sharing the frame's FindReplaceData), a match shown in the active chart view's
// grid with its editor open on the match, and the open dialog as the owner of the messages.
// The frame keeps one seam, points it at the active view's grid and connects Requested to
// that view's ChartView::EvFindReplace.

#include "platform/ui/qtuiservices.h"
#include "view/find/findseam.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/dialogs/finddialogs.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
struct FindReplaceData;

class QtFindSeam : public FindSeam {
public:
    // onRequest runs for every request of either dialog (the data then holds it).
    QtFindSeam(QWidget* frame, FindReplaceData& data, std::function<void()> onRequest);
    ~QtFindSeam() override;

    void SetGrid(ChartPalette* grid) { grid_ = grid; }
    void OpenFindDialog(bool replace) override;
    UiWindow* DialogWindow() override;
    void ShowMatch(int row, int column, std::size_t start, std::size_t length, bool select) override;

private:
    FindDialogBase* OpenDialog() const;
    template <class Dialog>
    std::unique_ptr<Dialog> Connected(std::unique_ptr<Dialog> dialog);

    QWidget* frame_;
    FindReplaceData& data_;
    std::function<void()> onRequest_;
    std::unique_ptr<FindDialog> find_;
    std::unique_ptr<ReplaceDialog> replace_;
    std::unique_ptr<QtWidgetWindow> owner_;
    QPointer<ChartPalette> grid_;
};
