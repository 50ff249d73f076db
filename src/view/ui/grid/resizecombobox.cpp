/*
 * Saves the geometry when the list opens; open_ keeps a repeated showPopup from saving the
 * enlarged box as the original.
 */
#include "view/ui/grid/resizecombobox.h"

ResizeComboBox::ResizeComboBox(QWidget* parent) : QComboBox(parent) {}

void ResizeComboBox::showPopup()
{
    if (!open_) {
        before_ = geometry();
        open_ = true;
        setGeometry(before_.adjusted(0, 0, 0, 100));
    }
    QComboBox::showPopup();
}

void ResizeComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (open_) {
        open_ = false;
        setGeometry(before_);
    }
}
