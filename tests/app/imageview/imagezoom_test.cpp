/*
 * Checks the zoom arithmetic of the picture windows, with no window involved. A zoom is either a
 * fit, which may be any percentage from 1 up, or one of five steps: 66, 100, 200, 300 and 400,
 * numbered 0 to 4. TakeFit places a fit among the steps, and the button, click and wheel methods
 * only propose a step, which SetZoomStep then applies.
 */
#include "app/imageview/imagezoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FitCase {
    int width, height;
    std::optional<std::array<int, 2>> image;
    bool mayEnlarge;
    int zoom;
};

TEST(ImageZoom, FitZoomIsTheSmallerRatioAndEnlargesOnlyWhenAllowed)
{
    // In the first two cases the ratios are 300/200 = 150 % and 300/100 = 300 %; the smaller one
    // keeps the whole picture inside the window.
    const FitCase cases[] = {
        {300, 300, std::array<int, 2>{200, 100}, false, 100}, // would be 150: kept at 100
        {300, 300, std::array<int, 2>{200, 100}, true, 150},
        {100, 500, std::array<int, 2>{400, 100}, false, 25},  // the width decides
        {500, 50, std::array<int, 2>{100, 200}, false, 25},   // the height decides
        {640, 480, std::nullopt, true, 100},                  // no picture
        {640, 480, std::array<int, 2>{0, 0}, true, 100},      // a picture without pixels
        {10, 10, std::array<int, 2>{5000, 5000}, false, 1},   // never 0: it still shows
        {0, 0, std::array<int, 2>{64, 24}, false, 1},         // a window not laid out yet
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(ImageZoom::FitZoom(c.width, c.height, c.image, c.mayEnlarge), c.zoom)
            << c.width << "x" << c.height << " enlarge " << c.mayEnlarge;
}

TEST(ImageZoom, AFitTakesThePositionBeforeTheNextStep)
{
    // A fit above 66 takes the first step not below it: 67 gives position 1 (100 %), 301 gives 4
    // (400 %), and anything larger stays at 4. Up to 66 the position is -1, so the next step in is
    // 66 itself. Direction turns to -1 only at position 4, where clicks can only go down.
    struct { int fit, position, direction; } cases[] = {
        {30, -1, +1}, {66, -1, +1}, {67, 1, +1}, {100, 1, +1}, {150, 2, +1},
        {300, 3, +1}, {301, 4, -1}, {400, 4, -1}, {900, 4, -1},
    };
    for (const auto& c : cases) {
        ImageZoom zoom;
        zoom.TakeFit(c.fit);
        EXPECT_TRUE(zoom.IsFitting());
        EXPECT_EQ(zoom.Zoom(), c.fit);
        EXPECT_EQ(zoom.Position(), c.position) << c.fit;
        EXPECT_EQ(zoom.Direction(), c.direction) << c.fit;
    }
}

// A picture that would fit at 150 %: without enlarging, Zoom In and Out give 200 and 66; with
// it, 300 and 100.
TEST(ImageZoom, ZoomInAndOutFromAFitAt150)
{
    struct { bool mayEnlarge; int in, out; } cases[] = {{false, 200, 66}, {true, 300, 100}};
    for (const auto& c : cases) {
        ImageZoom in, out;
        const int fit = ImageZoom::FitZoom(300, 300, std::array<int, 2>{200, 100}, c.mayEnlarge);
        in.TakeFit(fit);
        out.TakeFit(fit);
        // Both methods return an optional that is empty when there is no step that way; from 150
        // or 100 both exist, so it can be dereferenced.
        in.SetZoomStep(*in.ZoomInStep());
        out.SetZoomStep(*out.ZoomOutStep());
        EXPECT_EQ(in.Zoom(), c.in);
        EXPECT_EQ(out.Zoom(), c.out);
        EXPECT_FALSE(in.IsFitting());
    }
}

TEST(ImageZoom, ZoomInFromAFitBelow66Shows66AndZoomOutStays)
{
    ImageZoom zoom;
    zoom.TakeFit(40);
    EXPECT_FALSE(zoom.ZoomOutStep());
    zoom.SetZoomStep(*zoom.ZoomInStep());
    EXPECT_EQ(zoom.Zoom(), 66);
}

TEST(ImageZoom, ClicksWalkUpTo400AndBackDownTo66)
{
    ImageZoom zoom;
    // Step 3 is 300 % with the direction still upwards. The first click reaches 400 and turns the
    // direction, four more go down to 66, where it turns again.
    zoom.SetZoomStep(3);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        zoom.SetZoomStep(zoom.ClickStep());
        seen.push_back(zoom.Zoom());
    }
    EXPECT_EQ(seen, (std::vector<int>{400, 300, 200, 100, 66, 100, 200}));
}

TEST(ImageZoom, StepsOutsideTheListArePulledToTheEnds)
{
    struct { int n, zoom, direction; } cases[] = {{-3, 66, +1}, {0, 66, +1}, {4, 400, -1}, {9, 400, -1}};
    for (const auto& c : cases) {
        ImageZoom zoom;
        zoom.SetZoomStep(c.n);
        EXPECT_EQ(zoom.Zoom(), c.zoom) << c.n;
        EXPECT_EQ(zoom.Direction(), c.direction) << c.n;
    }
}

TEST(ImageZoom, TheWheelStepsOncePerStarted120UnitsWithinTheSteps)
{
    // A started 120 counts as a whole step: 121 is two steps, 30 is one. The target is held within
    // 0 to 4, so 600 from step 1 stops at 4; if the step would not change, the result is empty.
    struct { int start, delta; std::optional<int> step; } cases[] = {
        {1, 120, 2}, {1, 121, 3}, {1, 30, 2}, {1, 600, 4}, {4, 120, std::nullopt},
        {3, -240, 1}, {1, -1000, 0}, {0, -120, std::nullopt}, {2, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        ImageZoom zoom;
        zoom.SetZoomStep(c.start);
        EXPECT_EQ(zoom.WheelStep(c.delta), c.step) << c.start << " by " << c.delta;
    }
}

} // namespace
