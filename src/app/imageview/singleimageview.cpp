/*
 * Keeps one picture together with the cell its caption names, and refits it as the window changes.
 * SetImage and resizeEvent each set their part, the image or the area, before they call
 * FitToWindow.
 */
#include "app/imageview/singleimageview.h"

#include "app/imageview/imageviewcaption.h"
#include "app/imageview/scrollingpicture.h"
#include "chart/document/chartdocview.h"

SingleImageView::SingleImageView(ChartDoc& document, QWidget* parent, int imageNumber, int rowNumber,
                                 std::optional<std::string> columnTitle)
    : ImageViewWindow(document, parent, "GXSingleImageView", kEventImageViewClosed),
      rowNumber_(rowNumber),
      columnTitle_(std::move(columnTitle))
{
    SetImageNumber(imageNumber);
}

void SingleImageView::SetImage(int imageNumber, int rowNumber, std::optional<std::string> columnTitle)
{
    SetImageNumber(imageNumber);
    // A negative row number or a missing title keeps what the caption named so far; row number 0
    // replaces it.
    if (rowNumber >= 0)
        rowNumber_ = rowNumber;
    if (columnTitle)
        columnTitle_ = std::move(columnTitle);
    // Fits even after a fixed step was chosen, so a retargeted window starts with the whole
    // picture.
    FitToWindow();
    // The same picture from another cell paints nothing anew, but the caption names the
    // new cell.
    Repaint();
}

QSize SingleImageView::FitArea() const
{
    return size();
}

std::string SingleImageView::Caption() const
{
    return SingleImageCaption(rowNumber_, columnTitle_, Zoom().Zoom(), ChartTitle());
}

void SingleImageView::resizeEvent(QResizeEvent* event)
{
    ImageViewWindow::resizeEvent(event);
    if (window()->isMinimized())
        return;
    PictureArea()->setGeometry(rect());
    // A fixed step stays as chosen; only a fitted zoom follows the window.
    if (Zoom().IsFitting())
        FitToWindow();
}
