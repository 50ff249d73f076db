/*
 * Adds a list of zoom levels to the navigation bar and sends the zoom command when the user picks
 * one.
 */
#include "view/ui/grid/zoomnavigationbar.h"

#include <QHBoxLayout>

#include <algorithm>

ZoomNavigationBar::ZoomNavigationBar(QWidget* parent, int selectionCommand, int zoomCommand, const std::vector<int>& zoomList)
    : NavigationControlBar(parent, selectionCommand), zooms_(new ResizeComboBox(this))
{
    zooms_->setFixedWidth(60);
    // The base bar's last layout item is its stretch; inserting before it keeps the zoom list next
    // to the item list.
    const int stretch = BarLayout().count() - 1;
    BarLayout().insertSpacing(stretch, 6);
    BarLayout().insertWidget(stretch + 1, zooms_);
    for (std::size_t i = 0; i < zoomList.size() && i < 15 && zoomList[i] != 0; ++i)
        zooms_->addItem(QString("%1%").arg(zoomList[i], -3));
    zooms_->addItem("Fit");
    zooms_->setCurrentIndex(zooms_->count() - 1);
    connect(zooms_, &QComboBox::activated, this, [this, zoomCommand] { emit Command(zoomCommand); });
}

int ZoomNavigationBar::GetZoomIndex() const
{
    return zooms_->currentIndex();
}

void ZoomNavigationBar::SetZoomIndex(int index)
{
    // An index past the end selects "Fit", which is always there, so the upper bound is never
    // below 0.
    zooms_->setCurrentIndex(std::clamp(index, 0, zooms_->count() - 1));
}

int ZoomNavigationBar::ZoomEntryCount() const
{
    return zooms_->count();
}
