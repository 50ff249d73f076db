#include "app/files/framesideviews.h"

#include "app/imageview/chartimageviews.h"

void FrameSideViews::ShowRecords(ChartViewWindow&, Row*)
{
}

void FrameSideViews::ShowPublisherImages(ChartViewWindow& chart, Row* row)
{
    ::ShowPublisherImages(Frame(), chart, row);
}

void FrameSideViews::ShowCellImage(ChartViewWindow& chart, int imageNumber, int displayRow,
                                   const std::string& columnTitle)
{
    ::ShowCellImage(Frame(), chart, imageNumber, displayRow, columnTitle);
}
