/*
 * Builds the picture windows' captions, both ending in the same zoom and chart title, as in "Image
 * View [Row 3: Structure] (Zoom: 100%): Title".
 */
#include "app/imageview/imageviewcaption.h"

namespace {

std::string ZoomAndTitle(int zoom, const std::string& chartTitle)
{
    return " (Zoom: " + std::to_string(zoom) + "%): " + chartTitle;
}

} // namespace

std::string SingleImageCaption(int rowNumber, const std::optional<std::string>& columnTitle, int zoom,
                               const std::string& chartTitle)
{
    std::string caption = "Image View";
    // Row 0 counts as a row. A column title that is present but empty still prints its colon:
    // "[Row 3: ]".
    if (rowNumber >= 0 && columnTitle)
        caption += " [Row " + std::to_string(rowNumber) + ": " + *columnTitle + "]";
    else if (rowNumber >= 0)
        caption += " [Row " + std::to_string(rowNumber) + "]";
    else if (columnTitle)
        caption += " [" + *columnTitle + "]";
    return caption + ZoomAndTitle(zoom, chartTitle);
}

std::string PublisherImagesCaption(int zoom, const std::string& chartTitle)
{
    return "Publisher Images" + ZoomAndTitle(zoom, chartTitle);
}
