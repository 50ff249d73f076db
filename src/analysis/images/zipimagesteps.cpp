#include "analysis/images/zipimagesteps.h"

#include "analysis/images/pendingimageitem.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "readers/zip/ziparchive.h"
#include "records/text/chartokenizer.h"
#include "records/images/imagereference.h"
#include "records/document/tagdoc.h"

#include <memory>
#include <vector>

namespace {

// Every try opens the archive anew and reads its directory, so a record text of countless
// lines must not turn into countless opens; a record names its picture within a few lines.
constexpr int kMaxTriedLines = 64;

// The picture of the archive entry that path names, or null when there is no archive, no
// such entry or the entry is no picture that loads.
std::unique_ptr<ImageReference> LoadZipPicture(const RawRecordItem& field, const std::string& path)
{
    if (!field.owner || !field.owner->zipArchive || path.empty())
        return nullptr;
    const std::string name = ZipEntryNameOf(path);
    std::string entry;
    if (name.empty() || !field.owner->zipArchive->FindPictureEntry(name.c_str(), entry))
        return nullptr;
    std::vector<unsigned char> block;
    int size = 0;
    if (!field.owner->zipArchive->ExtractToMemory(entry.c_str(), block, size))
        return nullptr;
    auto image = std::make_unique<ImageReference>();
    if (!image->LoadFromMemory(std::move(block), nullptr))
        return nullptr;
    return image;
}

void AddImageOrText(TagDoc* record, const std::string& tag, std::unique_ptr<ImageReference> image,
                    const std::string& text)
{
    if (image)
        record->AddItem(std::make_unique<PendingImageItem>(tag.c_str(), std::move(image)));
    else if (!text.empty())
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), text.c_str()));
}

bool IsZipPictureField(const TagDoc* record, const RawRecordItem* field)
{
    return record && field && field->kind == RawRecordItem::kPlainField;
}

} // namespace

std::string ZipEntryNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ZipImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (IsZipPictureField(record, field))
        AddImageOrText(record, tag, LoadZipPicture(*field, field->text), field->text);
    return true;
}

bool ZipMultiImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (!IsZipPictureField(record, field))
        return true;
    std::unique_ptr<ImageReference> image;
    CharTokenizer lines(field->text, 1);
    if (field->formFeedLines)
        lines.AddDelimiters("\f");
    int tried = 0;
    for (lines.First(); lines.HasToken() && !image && tried < kMaxTriedLines; lines.Next(), ++tried)
        image = LoadZipPicture(*field, lines.Token());
    AddImageOrText(record, tag, std::move(image), field->text);
    return true;
}
