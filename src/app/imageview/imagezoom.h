#pragma once
// The zoom of a picture window: one of the fixed steps (66, 100, 200, 300, 400 per cent) or a
// zoom fitted to the window, with the direction in which a click on the picture walks the
// steps. Both picture windows keep one; it knows nothing of windows, so every rule can be
// checked on its own.

#include <array>
#include <optional>

class ImageZoom {
public:
    static constexpr std::array<int, 5> kSteps = {66, 100, 200, 300, 400};
    static constexpr int kLastStep = 4;

    int Zoom() const { return zoom_; }
    int Position() const { return position_; }
    int Direction() const { return direction_; }
    bool IsFitting() const { return fit_; }

    // The zoom that shows a picture of imageSize (width, height; nothing when there is no
    // picture) whole in a client area of width by height; above 100 only when mayEnlarge.
    // Never below 1, so that a large picture in a small window still shows.
    static int FitZoom(int width, int height, std::optional<std::array<int, 2>> imageSize, bool mayEnlarge);
    // Takes zoom as the fitted zoom: fit flag on, and the position and direction that make
    // Zoom In go to the step after the first step at or above it.
    void TakeFit(int zoom);
    // Fit flag on at zoom, the position and direction as they were (a fit that changes
    // nothing on the screen).
    void MarkFitted(int zoom)
    {
        fit_ = true;
        zoom_ = zoom;
    }
    // Step n (out-of-range positions are pulled to the first or last step); fit flag off.
    void SetZoomStep(int n);
    // The step Zoom In or Zoom Out would choose; nothing when the zoom is already past the
    // last or below the first step.
    std::optional<int> ZoomInStep() const;
    std::optional<int> ZoomOutStep() const;
    // The step a click on the picture chooses: the next one in the present direction, so
    // that repeated clicks walk up to 400 and back down to 66.
    int ClickStep() const { return position_ + direction_; }
    // The positions a turn of the wheel by delta passes (one step for each started 120
    // units), the last of them the one to show; nothing when the zoom stays.
    std::optional<int> WheelStep(int delta) const;

private:
    int direction_ = +1;
    int position_ = 0;
    bool fit_ = false;
    int zoom_ = 100;
};
