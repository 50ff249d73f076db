#pragma once
// The bar above a record or image view that shows one item of a list at a time: Previous and
// Next buttons and a drop-down list of the items. The bar only passes the user's choices to
// its owner as commands; the owner fills the list and enables the buttons.

#include "view/ui/grid/resizecombobox.h"

#include <QWidget>

class QHBoxLayout;
class QToolButton;

class NavigationControlBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPreviousCommand = 5062;
    static constexpr int kNextCommand = 5061;

    NavigationControlBar(QWidget* parent, int selectionCommand);

    void EnablePrevious(bool on);
    void EnableNext(bool on);
    // Places the bar at the top of its owner and stretches the item list to 6 pixels before
    // the right edge.
    void SetBarSize(int height, int width);
    int GetSelection() const;
    void SetSelection(int index);
    ResizeComboBox& Items() { return *items_; }

signals:
    // Previous, Next, or the selection command when another item was chosen in the list.
    void Command(int id);

protected:
    QHBoxLayout& BarLayout() { return *layout_; }

private:
    QHBoxLayout* layout_;
    QToolButton* previous_;
    QToolButton* next_;
    ResizeComboBox* items_;
};
