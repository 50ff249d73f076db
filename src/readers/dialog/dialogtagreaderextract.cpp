// Extraction of one Dialog TAG record: its lines become fields, tagged lines starting a field
// and continuation lines joining the field before them; pictures and image fields become
// picture and image-file items.

#include "readers/dialog/dialogtagreader.h"

#include "platform/text.h"
#include "readers/pictureitem.h"
#include "readers/rawrecorditem.h"
#include "readers/rtf/rtfpicture.h"
#include "readers/texter.h"
#include "records/text/safecompare.h"
#include "records/text/texthelpers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr unsigned char kBrokenBar = 0xA6;
constexpr unsigned char kNoBreakSpace = 0xA0;

bool IsByte(char c, unsigned char byte)
{
    return static_cast<unsigned char>(c) == byte;
}

// Whether a continuation's text joins the field's text with a blank between them. Bars, "^"
// and "_" stand for line breaks and tabs (CleanText), which need no blank beside them.
bool JoinsWithBlank(const std::string& field, const std::string& text)
{
    if (field.empty() || text.empty())
        return false;
    const char last = field.back();
    if (last == '|' || IsByte(last, kBrokenBar) || last == '^' || last == '_')
        return false;
    const char first = text.front();
    if (last == ' ' && first == '|')
        return false;
    return !(first == ' ' || first == '^' || first == '_' || IsByte(first, kBrokenBar));
}

// The length of the first word of a continuation's text.
std::size_t FirstWordLength(const std::string& text)
{
    const std::size_t end = text.find(' ');
    return end == std::string::npos ? text.size() : end;
}

// Whether a field holds table cells: the host marks each cell's end with "_".
bool IsTableText(const std::string& text)
{
    return text.find('_') != std::string::npos;
}

} // namespace

// Collects the fields of one record as its lines come.
class DialogTAGReader::RecordBuilder {
public:
    explicit RecordBuilder(DialogTAGReader& reader) : reader_(reader) {}

    void Line(const std::string& line)
    {
        if (IsBlank(line))
            return;
        const bool fullWidth = line.size() == reader_.widestLine_;
        TagLine parsed;
        if (prevLineEndsWithBar_ || !reader_.layoutDecided_ || reader_.indentedContinuation_)
            parsed = reader_.ParseTagLine(line);
        else
            parsed.text = line;

        if (!parsed.tag.empty()) {
            FinishField();
            field_ = Field{std::move(parsed.tag), parsed.text};
        } else if (field_ && StartsTableRow(parsed.text)) {
            // A table row of its own (a family member, a patent's details): the host ended
            // the row before the margin, so the rows stay one per line.
            field_->text += '|';
            field_->text += parsed.text;
        } else if (field_) {
            bool blank = JoinsWithBlank(field_->text, parsed.text);
            // A line as wide as the widest was wrapped by the capture, perhaps within a word:
            // only when that line held a blank was it wrapped between words.
            if (blank && prevFullWidth_)
                blank = lastFullWidthHadBlank_;
            if (blank)
                field_->text += ' ';
            field_->text += parsed.text;
        } else if (!IsBlank(parsed.text)) {
            field_ = Field{std::string(), parsed.text};
        }
        if (fullWidth)
            lastFullWidthHadBlank_ = parsed.text.find(' ') != std::string::npos;
        prevFullWidth_ = fullWidth;
        prevLineEndsWithBar_ = EndsWithBar(line);
        prevLineLength_ = line.size();
    }

    // An embedded picture takes the name of the field before it, which usually holds no text
    // of its own (a tag line announcing the picture). Only the record's first picture is read.
    void Picture(Texter& texter)
    {
        std::string name;
        if (field_) {
            name = field_->name;
            // A field with text is kept: dropping it for the picture would lose it.
            if (IsBlank(field_->text))
                field_.reset();
            else
                FinishField();
        }
        if (pictureTaken_)
            return;
        RTFPicture picture;
        if (!texter.ReadPict(picture))
            return;
        if (auto item = MakePictureItem(std::move(name), picture)) {
            Add(std::move(item));
            pictureTaken_ = true;
        }
    }

    void FinishField()
    {
        if (!field_)
            return;
        Field field = std::move(*field_);
        field_.reset();
        if (field.text.empty())
            return;
        auto item = std::make_unique<RawRecordItem>(std::move(field.name), std::move(field.text));
        reader_.ConvertImageItem(*item);
        Add(std::move(item));
    }

    std::unique_ptr<RawRecord> Take() { return std::move(record_); }

private:
    // A continuation of a table field begins a new row when its first word would still have
    // fitted on the line before: the host wraps only what does not fit in its margin (the
    // widest line of the transcript), so that line ended where its row did.
    bool StartsTableRow(const std::string& text) const
    {
        if (!field_ || !IsTableText(field_->text) || !IsTableText(text))
            return false;
        const char last = field_->text.back();
        if (last == '|' || IsByte(last, kBrokenBar) || last == '^')
            return false;
        return prevLineLength_ + 1 + FirstWordLength(text) <= reader_.widestLine_;
    }

    struct Field {
        std::string name;
        std::string text;
    };

    void Add(std::unique_ptr<RawRecordItem> item)
    {
        if (!record_)
            record_ = std::make_unique<RawRecord>();
        record_->AddItem(std::move(item));
    }

    DialogTAGReader& reader_;
    std::unique_ptr<RawRecord> record_;
    std::optional<Field> field_;
    bool prevLineEndsWithBar_ = true; // the record's first line may carry a tag
    bool prevFullWidth_ = false;
    std::size_t prevLineLength_ = 0;
    bool lastFullWidthHadBlank_ = false;
    bool pictureTaken_ = false;
};

std::unique_ptr<RawRecord> DialogTAGReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !texter_)
        return nullptr;
    Texter& texter = *texter_;
    const long length = std::max(0L, info->length);
    const long end = info->offset > std::numeric_limits<long>::max() - length
                         ? std::numeric_limits<long>::max()
                         : info->offset + length;
    texter.Seek(std::max(0L, info->offset));
    const bool plain = SafeStrcmp(texter.Name(), "AsciiTexter") == 0;

    RecordBuilder builder(*this);
    std::string line; // the paragraph being collected
    for (; texter.Kind() != Texter::kEnd && texter.ItemEnd() <= end; texter.Next()) {
        switch (texter.Kind()) {
        case Texter::kPicture:
            if (!line.empty()) { // text before the picture in its paragraph
                builder.Line(line);
                line.clear();
            }
            builder.Picture(texter);
            break;
        case Texter::kImageReference: {
            std::string reference;
            if (texter.GetImageReference(reference)) {
                if (auto path = ImageReferencePath(reference))
                    line += *path;
            }
            break;
        }
        case Texter::kHyperlink:
            line += texter.LinkText(); // a number or name shown as a link is its field's text
            break;
        case Texter::kText:
        {
            const std::size_t from = line.size();
            line += texter.Text();
            // A plain transcript keeps the host's non-breaking spaces; they part words.
            if (plain) {
                for (std::size_t i = from; i < line.size(); ++i)
                    if (IsByte(line[i], kNoBreakSpace))
                        line[i] = ' ';
            }
            break;
        }
        case Texter::kParagraphEnd:
            builder.Line(line);
            line.clear();
            break;
        default:
            break;
        }
    }
    if (!line.empty()) // the record's end passed with text still collected
        builder.Line(line);
    builder.FinishField();

    std::unique_ptr<RawRecord> record = builder.Take();
    if (record)
        KeepScanFindings(*info, *record);
    return record;
}
