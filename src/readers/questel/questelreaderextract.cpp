// Extraction of one Questel-Orbit record: the record's lines are read again from its offset,
// the layout is learned anew, and each field line starts, continues or adds a value to a field.

#include "readers/questel/questelreader.h"

#include "readers/imagepath.h"
#include "readers/pictureitem.h"
#include "readers/questel/qotexter.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "readers/rtf/rtfpicture.h"
#include "readers/texter.h"
#include "records/text/texthelpers.h"

#include <limits>
#include <string_view>
#include <utility>

// The record being extracted: the field being collected and the items made so far. A record
// keeps its first picture only, embedded or named by an image line.
class QuestelReader::RecordBuilder {
public:
    explicit RecordBuilder(const QuestelReader& reader) : reader_(reader) {}

    // Adds the field being collected, unless its text is empty.
    void FinishField()
    {
        if (open_ && !text_.empty()) {
            auto item = std::make_unique<RawRecordItem>(std::move(name_), std::move(text_));
            item->formFeedLines = reader_.DashLabelsSeen();
            record_->AddItem(std::move(item));
        }
        open_ = false;
        name_.clear();
        text_.clear();
    }

    void StartField(std::string name, std::string text)
    {
        FinishField();
        open_ = true;
        name_ = std::move(name);
        text_ = std::move(text);
    }

    // A line without a label: a further value (form feed) or a continuation (line feed) of
    // the open field, or the start of a nameless field.
    void Continue(const FieldLine& line)
    {
        if (!open_) {
            if (!IsBlank(line.text))
                StartField("", line.text);
            return;
        }
        if (!text_.empty())
            text_ += line.field ? '\f' : '\n';
        text_ += line.text;
    }

    bool PictureTaken() const { return pictureTaken_; }

    void AddPicture(std::unique_ptr<RawRecordItem> item)
    {
        record_->AddItem(std::move(item));
        pictureTaken_ = true;
    }

    void AddImageFile(std::string path)
    {
        record_->AddItem(std::make_unique<RawRecordItem>(kImageItemName, std::move(path),
                                                         RawRecordItem::kImageFile));
        pictureTaken_ = true;
    }

    std::unique_ptr<RawRecord> Take()
    {
        FinishField();
        return std::move(record_);
    }

private:
    const QuestelReader& reader_;
    std::unique_ptr<RawRecord> record_ = std::make_unique<RawRecord>();
    bool open_ = false;
    std::string name_;
    std::string text_;
    bool pictureTaken_ = false;
};

std::unique_ptr<RawRecord> QuestelReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !texter_)
        return nullptr;
    texter_->Seek(info->offset);
    const long end = info->length <= 0 ? info->offset
                     : info->offset > std::numeric_limits<long>::max() - info->length
                         ? std::numeric_limits<long>::max()
                         : info->offset + info->length;
    ResetLayout();
    bool headerPending = true;
    RecordBuilder builder(*this);
    std::string line;

    const auto addImageFile = [&](std::string_view name) {
        builder.FinishField();
        if (builder.PictureTaken())
            return;
        if (auto path = ResolveImageReference(folder_, name))
            builder.AddImageFile(path->string());
    };

    for (int kind; (kind = texter_->Kind()) != Texter::kEnd; texter_->Next()) {
        switch (kind) {
        case Texter::kPicture:
            builder.FinishField();
            if (!builder.PictureTaken()) {
                RTFPicture picture;
                if (texter_->ReadPict(picture)) {
                    if (auto item = MakePictureItem(kImageItemName, picture))
                        builder.AddPicture(std::move(item));
                }
            }
            line.clear();
            break;
        case Texter::kImageReference: {
            builder.FinishField();
            std::string path;
            if (!builder.PictureTaken() && texter_->GetImageReference(path))
                builder.AddImageFile(std::move(path));
            line.clear();
            break;
        }
        case Texter::kHyperlink:
            line += texter_->LinkText(); // a number or name shown as a link is its field's text
            break;
        case Texter::kText:
            line += texter_->Text();
            break;
        case Texter::kParagraphEnd: {
            const std::string taken = std::move(line);
            line.clear();
            if (headerPending && (IsBlank(taken) || ParseRecordHeader(taken)))
                break;
            headerPending = false;
            if (const auto name = QOTexter::kImageLine.NameIn(taken)) {
                // An image line met as text (an RTF transcript) is taken before the field
                // grammar, which would keep its name as an unresolved text: the same picture
                // item as the image reference of a plain transcript, whatever the layout.
                addImageFile(*name);
                break;
            }
            FieldLine field = ParseFieldLine(taken);
            if (!field.label.empty())
                builder.StartField(std::move(field.label), std::move(field.text));
            else
                builder.Continue(field);
            break;
        }
        default:
            break;
        }
        // A line's text item ends where its paragraph end does; the record's last line is
        // taken at that paragraph end.
        if (texter_->ItemEnd() >= end && kind != Texter::kText)
            break;
    }

    std::unique_ptr<RawRecord> record = builder.Take();
    if (record->ItemCount() == 0) {
        SetNotice(kFullLabelsNotice);
        return nullptr;
    }
    KeepScanFindings(*info, *record);
    return record;
}

