// Copying pictures into the combined chart: each source picture is copied once, gets the next
// number of the new chart and is written into the new chart's image table.
#include "chart/combine/merger.h"

#include "chart/file/chartdocheader.h"
#include "chart/sections/imagesection.h"

Merger::sourceImageStore::sourceImageStore(ChartDocHeader* file) : file(file), images(this) {}

ChartFileInput* Merger::sourceImageStore::ChartFile()
{
    return file;
}

void Merger::ReadSourceImages()
{
    sourceImages_.clear();
    for (int i = 0; i < chartCount_; ++i) {
        auto store = std::make_unique<sourceImageStore>(files_[i]);
        ReadImages(*files_[i], store->images);
        sourceImages_.push_back(std::move(store));
    }
}

int Merger::MapImage(int chart, int number)
{
    if (number <= 0)
        return number;
    const auto key = std::make_pair(chart, number);
    if (const auto found = imageMaps_.find(key); found != imageMaps_.end())
        return found->second;
    int result = -1;
    ImageReference* source = chart >= 0 && chart < static_cast<int>(sourceImages_.size())
                                 ? sourceImages_[static_cast<std::size_t>(chart)]->images.GetImage(number)
                                 : nullptr;
    if (source && newFile_ && newImages_ && source->LoadFromChartFile(files_[chart])) {
        auto copy = std::make_unique<ImageReference>(this);
        if (copy->TakeImage(*source)) {
            ImageReference* added = newImages_->Add(std::move(copy));
            // The table was sized for every source picture; it grows should that ever fall short.
            if (added->Number() > imageTotal_) {
                imageTotal_ = added->Number();
                SetImageCount(*newFile_, imageTotal_);
            }
            WriteImageEntry(*newFile_, *added, added->Number() - 1);
            added->Unload(true);
            added->SetModified(false);
            ++imagesCopied_;
            result = added->Number();
        }
        source->Unload(true);
    }
    imageMaps_[key] = result;
    return result;
}

int Merger::MappedImageOrNone(int chart, int number)
{
    const int mapped = MapImage(chart, number);
    return mapped > 0 ? mapped : 0;
}
