/*
 * Works out zoom percentages and keeps a picture's place among the fixed steps. A fit from FitZoom
 * is stored with TakeFit, a chosen step with SetZoomStep. The const questions change nothing: they
 * give a position to pass to SetZoomStep, which bounds it.
 */
#include "app/imageview/imagezoom.h"

#include <algorithm>

int ImageZoom::FitZoom(int width, int height, std::optional<std::array<int, 2>> imageSize, bool mayEnlarge)
{
    int zoom = 100;
    // A picture without pixels has no size to fit: it keeps 100 like no picture at all.
    if (imageSize && (*imageSize)[0] > 0 && (*imageSize)[1] > 0) {
        // The tighter side decides: a 1000 by 500 picture in 640 by 400 gives 64 across and 80
        // down, so 64.
        const long long across = static_cast<long long>(std::max(width, 0)) * 100 / (*imageSize)[0];
        const long long down = static_cast<long long>(std::max(height, 0)) * 100 / (*imageSize)[1];
        zoom = static_cast<int>(std::clamp<long long>(std::min(across, down), 1, 100000));
    }
    if (!mayEnlarge && zoom > 100)
        zoom = 100;
    return zoom;
}

void ImageZoom::TakeFit(int zoom)
{
    fit_ = true;
    zoom_ = zoom;
    const auto step = std::find_if(kSteps.begin(), kSteps.end(), [zoom](int value) { return value >= zoom; });
    const int index = static_cast<int>(step - kSteps.begin());
    // At 66 or less the place is before the table, so Zoom In gives step 0. A fit of 150 takes
    // position 2; one above 300 takes the last step, from which clicks walk down.
    if (index == 0) {
        position_ = -1;
        direction_ = +1;
    } else if (index <= 3) {
        position_ = index;
        direction_ = +1;
    } else {
        position_ = kLastStep;
        direction_ = -1;
    }
}

void ImageZoom::SetZoomStep(int n)
{
    fit_ = false;
    position_ = n;
    // Steps 1 to 3 leave direction_ alone; only the ends turn it.
    if (n > 3) {
        position_ = kLastStep;
        direction_ = -1;
    } else if (n <= 0) {
        position_ = 0;
        direction_ = +1;
    }
    zoom_ = kSteps[static_cast<std::size_t>(position_)];
}

std::optional<int> ImageZoom::ZoomInStep() const
{
    // At exactly 400 this gives 5, which SetZoomStep pulls back to 4.
    if (zoom_ > kSteps.back())
        return std::nullopt;
    return position_ + 1;
}

std::optional<int> ImageZoom::ZoomOutStep() const
{
    if (zoom_ < kSteps.front())
        return std::nullopt;
    return position_ - 1;
}

std::optional<int> ImageZoom::WheelStep(int delta) const
{
    if (delta == 0)
        return std::nullopt;
    // Each started 120 units of the turn is one step.
    const int magnitude = delta > 0 ? delta : -delta;
    // Rounds up: 1 to 120 units give one step, 121 give two.
    const int turns = (magnitude + 119) / 120;
    int position = position_;
    for (int i = 0; i < turns; ++i) {
        if (delta > 0 && position < kLastStep)
            ++position;
        else if (delta < 0 && position > 0)
            --position;
        else
            break;
    }
    if (position == position_)
        return std::nullopt;
    return position;
}
