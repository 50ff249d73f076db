#pragma once
// The menu of a right click on a picture: Copy, the display options (zoom in and out, the
// zoom steps, shrink to fit) with the present zoom checked, Help and About.

class ImageViewWindow;
class QMenu;

// A menu whose items run their commands through view (those it does not answer through the
// main frame). The caller owns the menu.
QMenu* BuildImageViewMenu(ImageViewWindow& view);
