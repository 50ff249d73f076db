/*
 * Keeps the Find and Replace dialogs alive between uses and shows one at a time by hiding the
 * other. A request from either runs the same callback, and a match is shown in the grid set last.
 */
#include "view/ui/window/qtfindseam.h"

#include "view/grid/gridlayout.h"
#include "view/ui/grid/chartpalette.h"

QtFindSeam::QtFindSeam(QWidget* frame, FindReplaceData& data, std::function<void()> onRequest)
    : frame_(frame), data_(data), onRequest_(std::move(onRequest))
{
}

QtFindSeam::~QtFindSeam() = default;

void QtFindSeam::OpenFindDialog(bool replace)
{
    FindDialogBase* dialog = nullptr;
    // Each dialog is made once and connected once; opening it again only brings it up.
    if (replace) {
        if (!replace_)
            replace_ = Connected(std::make_unique<ReplaceDialog>(frame_, data_));
        dialog = replace_.get();
        if (find_)
            find_->hide();
    } else {
        if (!find_)
            find_ = Connected(std::make_unique<FindDialog>(frame_, data_));
        dialog = find_.get();
        if (replace_)
            replace_->hide();
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

template <class Dialog>
std::unique_ptr<Dialog> QtFindSeam::Connected(std::unique_ptr<Dialog> dialog)
{
    // With the dialog as context object too, the connection ends when the dialog is destroyed.
    QObject::connect(dialog.get(), &FindDialogBase::FindReplaceRequested, dialog.get(), [this] { onRequest_(); });
    return dialog;
}

FindDialogBase* QtFindSeam::OpenDialog() const
{
    // A dialog that was made but is hidden does not count as open.
    if (replace_ && replace_->isVisible())
        return replace_.get();
    if (find_ && find_->isVisible())
        return find_.get();
    return nullptr;
}

UiWindow* QtFindSeam::DialogWindow()
{
    FindDialogBase* dialog = OpenDialog();
    if (!dialog)
        return nullptr;
    // Each call replaces the wrapper, so a pointer returned earlier is no longer valid.
    owner_ = std::make_unique<QtWidgetWindow>(dialog);
    return owner_.get();
}

void QtFindSeam::ShowMatch(int row, int column, std::size_t start, std::size_t length, bool select)
{
    // The QPointer turns null when the grid is destroyed, so a late match is ignored.
    if (!grid_)
        return;
    grid_->GoToCell(row, column);
    // GoToCell takes the displayed position, but SelectionBegin needs model indexes, hence the
    // conversion through the layout.
    if (select)
        grid_->SelectionBegin(grid_->layout().ModelRow(row), grid_->layout().ModelColumn(column), start, length);
}
