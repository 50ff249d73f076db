#pragma once
// The MDI child frame around a view of the main frame, and bringing it to the front: the
// records window brings its chart forward ("Chart"), and an open side view is brought forward
// when it is asked for again.

class QMdiSubWindow;
class QWidget;

// The MDI child that holds view; null for a view outside the MDI area.
QMdiSubWindow* ViewFrameOf(const QWidget* view);
// Makes view's MDI child the active one, restored first when it is minimised.
void ActivateViewFrame(const QWidget* view);
