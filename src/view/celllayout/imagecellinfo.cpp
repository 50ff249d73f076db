/*
 * Works out a picture cell's height from the column width: 114 leaves 100 for the picture, and a
 * scaled height of 40 then measures 54.
 */
#include "view/celllayout/imagecellinfo.h"

#include "chart/cells/cellentry.h"

#include <algorithm>

void ImageCellInfo::Measure(const MeasureContext& context)
{
    const int width = context.column ? context.column->GetSize() : 0;
    SetSize(width);
    const int pictureWidth = width - kPictureMargin;
    const int pictureHeight = image_ && pictureWidth > 0 ? std::max(0, image_->GetScaledHeight(pictureWidth)) : 0;
    SetMeasured({width, pictureHeight + kPictureMargin});
}

void ImageCellInfo::Reset()
{
    CellInfo::Reset();
    image_ = nullptr;
}
