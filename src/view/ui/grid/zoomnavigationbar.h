#pragma once
// The navigation bar of an image view with zoom: the item list plus a list of zoom levels
// ending in "Fit".

#include "view/ui/grid/navigationcontrolbar.h"

#include <vector>

class ZoomNavigationBar : public NavigationControlBar {
    Q_OBJECT
public:
    // zoomList: percentages, read up to the first 0 and at most 15 of them.
    ZoomNavigationBar(QWidget* parent, int selectionCommand, int zoomCommand, const std::vector<int>& zoomList);

    // The index equal to the number of zoom values is "Fit".
    int GetZoomIndex() const;
    void SetZoomIndex(int index);
    int ZoomEntryCount() const;
    ResizeComboBox& Zooms() { return *zooms_; }

private:
    ResizeComboBox* zooms_;
};
