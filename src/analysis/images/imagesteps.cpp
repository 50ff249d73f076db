#include "analysis/images/imagesteps.h"

#include "analysis/images/imagefilepath.h"
#include "analysis/images/pendingimageitem.h"
#include "platform/imaging/imagingmetafile.h"
#include "platform/stringtable.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "records/images/imagereference.h"
#include "records/definitions/stepregistry.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"

#include <memory>

namespace {

constexpr int kPictureNotReadText = 38300;

// A picture that could not be read is never written as text into the image's column: a
// text item of its own says so, with what the source gave (its caption, the name it
// referred to), so that nothing of the record is lost.
void AddPictureNote(TagDoc* record, const std::string& tag, const std::string& reason,
                    const std::string& sourceText)
{
    std::string note = reason.empty() ? ResourceString(kPictureNotReadText) : reason;
    if (!sourceText.empty())
        note += "\n" + sourceText;
    record->AddItem(std::make_unique<TagItem>(PictureNoteTag(tag).c_str(), note.c_str()));
}

// Adds the loaded picture as the record's image item, or the note of its loss.
bool AddLoadedPicture(TagDoc* record, const std::string& tag, RawRecordItem& field,
                      std::unique_ptr<ImageReference> image, bool loaded)
{
    if (loaded)
        record->AddItem(std::make_unique<PendingImageItem>(tag.c_str(), std::move(image)));
    else
        AddPictureNote(record, tag, image->LastError(), field.text);
    return true;
}

bool AddPictureItem(TagDoc* record, const std::string& tag, RawRecordItem& field, bool flip)
{
    auto image = std::make_unique<ImageReference>();
    bool loaded = false;
    switch (field.kind) {
    case RawRecordItem::kDib:
        loaded = image->LoadFromDib(field.TakeMemory(), flip);
        break;
    case RawRecordItem::kMetafile:
        loaded = image->LoadFromMetafile(Metafile(field.TakeMemory()), field.size, field.width,
                                         field.height);
        break;
    case RawRecordItem::kPictureBytes:
        loaded = image->LoadFromMemory(field.TakeMemory(),
                                       field.format.empty() ? nullptr : field.format.c_str());
        break;
    default:
        return false;
    }
    return AddLoadedPicture(record, tag, field, std::move(image), loaded);
}

// An item -1 names the file for the chart builder; a path that is refused names nothing.
bool AddImageFileItem(TagDoc* record, const std::string& tag, const std::string& path)
{
    auto item = std::make_unique<TagItem>(tag.c_str(), TagItem::kImageNotLoaded);
    item->SetString(path.c_str());
    record->AddItem(std::move(item));
    return true;
}

bool IsPictureKind(int kind)
{
    return kind == RawRecordItem::kDib || kind == RawRecordItem::kMetafile ||
           kind == RawRecordItem::kPictureBytes;
}

std::filesystem::path InputFolderOf(const RawRecordItem& field)
{
    return field.owner ? RecordInputFolder(*field.owner) : std::filesystem::path();
}

} // namespace

std::string PictureNoteTag(const std::string& tag)
{
    return tag + "NOTE";
}

bool BmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (!record || !field)
        return false;
    if (IsPictureKind(field->kind))
        return AddPictureItem(record, tag, *field, false);
    if (field->kind == RawRecordItem::kImageFile) {
        const auto path = CheckReaderImagePath(InputFolderOf(*field), field->text);
        if (path)
            return AddImageFileItem(record, tag, *path);
        AddPictureNote(record, tag, std::string(), field->text);
        return true;
    }
    return false;
}

bool DialBmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (!field)
        return true;
    if (!record)
        return false;
    StringEditor(field->text).TrimLeft(" ");
    StringEditor(field->text).TrimRight(" |\xA6");
    if (field->kind == RawRecordItem::kPlainField) {
        // A name the record's own text gives: it becomes an image file only inside the input's
        // folder; a name that leads elsewhere is kept in the note of the picture's loss.
        if (field->text.empty())
            return true;
        // Markup the reader could not name a file from (a network path, an address, no name).
        if (field->text.starts_with("{INSERT IMAGE") || field->text.find("<img") != std::string::npos) {
            AddPictureNote(record, tag, std::string(), field->text);
            return true;
        }
        const auto path = ResolveRecordTextImagePath(InputFolderOf(*field), field->text);
        if (!path) {
            AddPictureNote(record, tag, std::string(), field->text);
            return true;
        }
        field->kind = RawRecordItem::kImageFile;
        field->text = *path;
    }
    return BmpToImageStep(record, tag, field);
}

bool WordBmpToImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (!record || !field || field->kind != RawRecordItem::kDib)
        return false;
    return AddPictureItem(record, tag, *field, true);
}

void RegisterImageSteps(StepRegistry& registry)
{
    const char* source = kImageStepsSource;
    registry.RegisterRawItemStep("BMPToImage", source, BmpToImageStep);
    registry.RegisterRawItemStep("DialBMPToImage", source, DialBmpToImageStep);
    registry.RegisterRawItemStep("WordBMPToImage", source, WordBmpToImageStep);
    registry.RegisterRawItemStep("ADRDWeb:Image", source, ZipImageStep);
    registry.RegisterRawItemStep("ZIP:Image", source, ZipImageStep);
    registry.RegisterRawItemStep("ZIP:MultiImage", source, ZipMultiImageStep);
}

void RegisterImageSteps()
{
    RegisterImageSteps(StepRegistries());
}
