#include "records/images/memorychartfileinput.h"

MemoryChartFileInput::MemoryChartFileInput(std::string bytes) : bytes_(std::move(bytes)) {}

ipstream* MemoryChartFileInput::GetInputStream(int seekDirection)
{
    if (!stream_) {
        in_ = std::make_unique<std::istringstream>(bytes_);
        stream_ = std::make_unique<ipstream>(*in_);
    }
    // A failed stream is left failed: its reader decides when to clear it.
    if (seekDirection == kSeekEnd)
        in_->seekg(0, std::ios::end);
    else if (seekDirection != kSeekCurrent)
        in_->seekg(0, std::ios::beg);
    return stream_.get();
}
