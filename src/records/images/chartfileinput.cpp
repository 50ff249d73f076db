#include "records/images/chartfileinput.h"

#include <random>

std::uint64_t ChartFileInput::NewSaveNumbering()
{
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    // Far from both ends, so that counting on from here neither reaches 0 nor wraps.
    return ((high << 32 | low) >> 2) + 1;
}
