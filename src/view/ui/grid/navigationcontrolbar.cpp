/*
 * Lays out two arrow buttons and a drop-down list in one row and turns their use into a single
 * Command signal that carries an id. The chosen position is kept nowhere but in the drop-down
 * list, which the selection methods read and set directly.
 */
#include "view/ui/grid/navigationcontrolbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

NavigationControlBar::NavigationControlBar(QWidget* parent, int selectionCommand)
    : QWidget(parent),
      layout_(new QHBoxLayout(this)),
      previous_(new QToolButton(this)),
      next_(new QToolButton(this)),
      items_(new ResizeComboBox(this))
{
    QFont barFont = font();
    barFont.setPointSize(10);
    setFont(barFont);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    previous_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    previous_->setToolTip("Previous");
    next_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    next_->setToolTip("Next");
    items_->setFixedWidth(400);
    items_->setMaxVisibleItems(20);
    layout_->addWidget(previous_);
    layout_->addWidget(next_);
    layout_->addSpacing(6);
    layout_->addWidget(items_);
    layout_->addStretch(1);
    connect(previous_, &QToolButton::clicked, this, [this] { emit Command(kPreviousCommand); });
    connect(next_, &QToolButton::clicked, this, [this] { emit Command(kNextCommand); });
    // activated comes only from a choice by the user, even of the item already shown, so
    // SetSelection can be called without sending a command back to the owner.
    connect(items_, &QComboBox::activated, this, [this, selectionCommand] { emit Command(selectionCommand); });
}

void NavigationControlBar::EnablePrevious(bool on)
{
    previous_->setEnabled(on);
}

void NavigationControlBar::EnableNext(bool on)
{
    next_->setEnabled(on);
}

void NavigationControlBar::SetBarSize(int height, int width)
{
    setGeometry(0, 0, width, height);
    const int right = width - 6;
    // With a width of 500 and the list at x 60, the list becomes 434 wide; a bar too narrow for it
    // gives 0, not a negative width.
    items_->setFixedWidth(std::max(0, right - items_->x()));
}

int NavigationControlBar::GetSelection() const
{
    return items_->currentIndex();
}

void NavigationControlBar::SetSelection(int index)
{
    items_->setCurrentIndex(index);
}
