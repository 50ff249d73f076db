/*
 * Keeps one byte buffer that the input stream, made on first use, and each save's output stream
 * share. BeginSave hands out the output, SaveWritingTo ties it to the running save's number, and
 * EndSave records that number only on success.
 */
#include "records/images/memorychartfileinput.h"

MemoryChartFileInput::MemoryChartFileInput(std::string bytes)
    : data_(std::make_unique<std::stringstream>(std::move(bytes),
                                                std::ios::in | std::ios::out | std::ios::binary)),
      firstSave_(NewSaveNumbering()), save_(firstSave_)
{
}

ipstream* MemoryChartFileInput::GetInputStream(int seekDirection)
{
    if (!stream_)
        stream_ = std::make_unique<ipstream>(*data_);
    // Moved through the persistent stream, which keeps its own position. A failed stream is
    // left failed: its reader decides when to clear it.
    if (seekDirection == kSeekEnd)
        stream_->seekg(static_cast<std::int64_t>(data_->str().size()));
    else if (seekDirection != kSeekCurrent)
        stream_->seekg(0);
    return stream_.get();
}

opstream& MemoryChartFileInput::BeginSave()
{
    if (saving_)
        EndSave(false);
    // A stringstream left with its fail bit set would ignore the seek, and the save would not
    // start at the end.
    data_->clear();
    data_->seekp(0, std::ios::end);
    output_ = std::make_unique<opstream>(*data_);
    saving_ = true;
    return *output_;
}

bool MemoryChartFileInput::EndSave(bool succeeded)
{
    const bool ok = saving_ && succeeded && output_ && output_->good();
    if (ok)
        succeeded_.insert(save_);
    // Moves on after a failed save too, so a later save cannot reuse its number.
    ++save_;
    saving_ = false;
    if (stream_)
        stream_->forgetSize();
    return ok;
}

std::uint64_t MemoryChartFileInput::SaveWritingTo(const opstream& os) const
{
    return saving_ && output_ && &os == output_.get() ? save_ : 0;
}

bool MemoryChartFileInput::SaveSucceeded(std::uint64_t save) const
{
    return save >= firstSave_ && succeeded_.count(save) != 0;
}
