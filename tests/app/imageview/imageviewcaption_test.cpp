/*
 * Compares the captions built for the single picture window and the publisher image browser with
 * their exact texts, covering each optional part present and absent.
 */
#include "app/imageview/imageviewcaption.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageViewCaption, TheSinglePictureNamesWhatItKnowsOfItsCell)
{
    // Row 0 is a real row and is named; -1 stands for no row. With neither row nor title the
    // square brackets go as well.
    struct { int row; std::optional<std::string> title; const char* caption; } cases[] = {
        {3, "Drawing", "Image View [Row 3: Drawing] (Zoom: 66%): Hinges"},
        {0, "Drawing", "Image View [Row 0: Drawing] (Zoom: 66%): Hinges"},
        {3, std::nullopt, "Image View [Row 3] (Zoom: 66%): Hinges"},
        {-1, "Drawing", "Image View [Drawing] (Zoom: 66%): Hinges"},
        {-1, std::nullopt, "Image View (Zoom: 66%): Hinges"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleImageCaption(c.row, c.title, 66, "Hinges"), c.caption);
}

TEST(ImageViewCaption, TheBrowserNamesItsZoomAndTheChart)
{
    EXPECT_EQ(PublisherImagesCaption(150, "Hinges"), "Publisher Images (Zoom: 150%): Hinges");
    // An empty chart title still leaves the colon and the space after it.
    EXPECT_EQ(PublisherImagesCaption(100, ""), "Publisher Images (Zoom: 100%): ");
}

} // namespace
