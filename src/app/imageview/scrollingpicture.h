#pragma once
// The picture area of the picture windows: the picture drawn at the upper left, scroll bars
// over whatever of it the window cannot show, in steps of one pixel. A click, a right click
// and the wheel are handed to the owning window, which decides what they do to the zoom.

#include <QAbstractScrollArea>
#include <QImage>

class ScrollingPicture : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ScrollingPicture(QWidget* parent);

    // Shows picture from its upper left corner; returns the one shown before.
    QImage SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }

signals:
    // The left button went down on the picture.
    void Clicked();
    // The right button came up at globalPosition.
    void ContextMenuAsked(QPoint globalPosition);
    // The wheel turned by delta (eighths of a degree; 120 is one notch; forward is positive).
    void WheelTurned(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateRanges();

    QImage picture_;
};
