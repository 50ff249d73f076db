/*
 * Turns a Questel-Orbit transcript first into a list of record positions and then, one record at a
 * time, into named text fields and at most one picture. Scanning and extraction pull typed items
 * from the same texter and join text items into a line until a paragraph end. Scan keeps only
 * offsets, lengths and a few header values; Extract seeks to such an offset and reads the lines
 * again, handing labels, values and pictures to a builder. Both change the texter's position and
 * the column layout, so one must finish before the other starts.
 */
#include "readers/questelreader.h"

#include "platform/text.h"
#include "readers/imagereference.h"
#include "readers/qotexter.h"
#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "readers/readerprogress.h"
#include "readers/rtfpicture.h"
#include "readers/texter.h"
#include "records/texthelpers.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Number of lines Recognize reads between two rounds of waiting messages, so that the program
// stays responsive on a long file that matches late or not at all.
constexpr int kLinesBetweenPumps = 150;

bool IsBlankLine(std::string_view line)
{
    // An empty line counts as blank, since all_of is true for an empty range.
    return std::all_of(line.begin(), line.end(), IsWhiteSpace);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // Besides refusing short texts, this keeps text[i] within range in the loop.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ToAsciiLower(text[i]) != ToAsciiLower(prefix[i]))
            return false;
    }
    return true;
}

// The folder whose image files a transcript may name: the path's folder, the current one for
// a bare file name, none without a path.
std::filesystem::path TranscriptFolder(const char* path)
{
    if (!path || !*path)
        return {};
    // A bare file name has an empty parent path, which is why it is replaced by "." below; an
    // empty result is kept for the case without a path.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// A picture read from the texter as a raw item of kind 4 (DIB), 5 (metafile) or 6 (picture
// bytes); null for nothing read.
std::unique_ptr<RawRecordItem> PictureItem(RTFPicture& picture, const char* name)
{
    auto item = std::make_unique<RawRecordItem>(name, "");
    // The bytes are moved out of picture, so the caller must not use its data afterwards. Only a
    // metafile brings its width and height along, and only picture bytes their format.
    switch (picture.kind) {
    case RTFPicture::kDib:
        item->SetPicture(RawRecordItem::kDib, std::move(picture.data));
        return item;
    case RTFPicture::kMetafile:
        item->SetPicture(RawRecordItem::kMetafile, std::move(picture.data));
        item->width = picture.picw;
        item->height = picture.pich;
        return item;
    case RTFPicture::kJpeg:
        item->SetPicture(RawRecordItem::kPictureBytes, std::move(picture.data));
        item->format = picture.format;
        return item;
    default:
        return nullptr;
    }
}

} // namespace

// The record being extracted: the field being collected and the items made so far. A record
// keeps its first picture only, embedded or named by an image line.
class QuestelReader::RecordBuilder {
public:
    explicit RecordBuilder(const QuestelReader& reader) : reader_(reader) {}

    // Adds the field being collected, unless its text is empty.
    void FinishField()
    {
        // A label that never received text gives no item, so a record made only of such labels
        // ends up empty.
        if (open_ && !text_.empty()) {
            auto item = std::make_unique<RawRecordItem>(std::move(name_), std::move(text_));
            // The flag is read when the field is finished, after its lines were parsed, so a dash
            // label on the field's own first line already counts.
            item->formFeedLines = reader_.DashLabelsSeen();
            record_->AddItem(std::move(item));
        }
        open_ = false;
        // The strings may have been moved from, which leaves their content unspecified; clearing
        // makes them usable for the next field.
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
            if (!IsBlankLine(line.text))
                StartField("", line.text);
            return;
        }
        // With "A1" collected, a further value "B1" gives "A1\fB1", and a continuation "x" then
        // gives "A1\fB1\nx". While the text is still empty no separator is added, so a label with
        // its value on the next line does not start with one.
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
        // The last field has no following label to finish it. The record is moved out afterwards,
        // so the builder must not be used again.
        FinishField();
        return std::move(record_);
    }

private:
    // Held by reference, so the builder must not outlive the reader; Extract keeps it as a local
    // variable.
    const QuestelReader& reader_;
    std::unique_ptr<RawRecord> record_ = std::make_unique<RawRecord>();
    bool open_ = false;
    std::string name_;
    std::string text_;
    bool pictureTaken_ = false;
};

QuestelReader::QuestelReader(std::istream* in, const char* path) : folder_(TranscriptFolder(path))
{
    // Without a stream texter_ has to stay null, which Recognize, Scan and Extract test for, until
    // SetTexter supplies one.
    if (in) {
        ownTexter_ = std::make_unique<QOTexter>(in, folder_);
        texter_ = ownTexter_.get();
    }
}

QuestelReader::~QuestelReader() = default;

bool QuestelReader::SetTexter(Texter* texter)
{
    // A null texter is refused before anything is changed, so the current one stays in use.
    if (!texter)
        return false;
    // From here on texter_ points to an object the reader does not own, and the caller must keep
    // it alive as long as the reader uses it.
    ownTexter_.reset();
    texter_ = texter;
    return true;
}

bool QuestelReader::Recognize()
{
    // There is no seek here: the test starts where the texter stands and requires a text item
    // there.
    if (!texter_ || texter_->Kind() != Texter::kText)
        return false;
    std::string line = texter_->ReadParagraph();
    if (StartsWithIgnoringCase(line, kBanner))
        return true;
    // The first line is tested like the following ones, so that a transcript whose first
    // record starts at its first line is not refused.
    for (int lines = 1;; ++lines) {
        if (ParseRecordHeader(line)) {
            // The header has been consumed by now, and Scan starts at the current position, so
            // without the rewind the first record would be missed.
            texter_->Seek(0);
            return true;
        }
        // find_first_not_of gives npos for a blank line, and substr would throw on that; the
        // minimum turns it into an empty view.
        if (std::string_view(line).substr(std::min(line.find_first_not_of(" \t\n\v\f\r"),
                                                   line.size()))
                .starts_with("QUESTEL"))
            return true;
        // A paragraph end here is an empty line and reading goes on; a picture, an image reference
        // or the end of the transcript stops the search.
        const int kind = texter_->Kind();
        if (kind != Texter::kText && kind != Texter::kParagraphEnd)
            return false;
        if (lines % kLinesBetweenPumps == 0)
            ReaderProgress::PumpWaitingMessages();
        line = texter_->ReadParagraph();
    }
}

int QuestelReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    // The result is the size of the whole list, including entries it held before the call; -1 is
    // kept for a scan that was stopped.
    if (!texter_)
        return static_cast<int>(list.size());
    ReaderProgress progress(status, texter_->Size());
    std::unique_ptr<RecordInfo> open;
    long lastEnd = 0;
    std::string line;
    long lineStart = -1;       // offset of the collected line's first text; -1 before it
    bool afterHeader = false;  // the record was opened by the previous line
    long passedStart = -1;     // start of the first line passed over after the header

    const auto close = [&](long end) {
        open->length = std::max(0L, end - open->offset);
        list.push_back(std::move(open));
        afterHeader = false;
    };
    const auto dropLine = [&] {
        line.clear();
        lineStart = -1;
    };

    for (int kind; (kind = texter_->Kind()) != Texter::kEnd; texter_->Next()) {
        switch (kind) {
        case Texter::kPicture:
            // An embedded picture belongs to the open record but does not end it; text collected
            // before it in the same paragraph is discarded.
            if (open)
                lastEnd = texter_->ItemEnd();
            dropLine();
            break;
        case Texter::kImageReference:
            // An image reference is the record's last item and lies within its length, so that
            // Extract meets it. Text after it belongs to no record until the next header.
            if (open)
                close(texter_->ItemEnd());
            dropLine();
            break;
        case Texter::kText:
            if (lineStart < 0)
                lineStart = texter_->ItemStart();
            line += texter_->Text();
            break;
        case Texter::kParagraphEnd: {
            const long start = lineStart >= 0 ? lineStart : texter_->ItemStart();
            const std::string taken = std::move(line);
            dropLine();
            if (open && IsImageLine(taken)) {
                // An image line that reached the reader as text (an RTF transcript): the same
                // end of the record as the image reference of a plain one.
                close(texter_->ItemEnd());
                break;
            }
            if (open && afterHeader) {
                if (IsBlankLine(taken) || IsCopyrightLine(taken)) {
                    if (passedStart < 0)
                        passedStart = start;
                    // A blank line does not extend the record, so a header followed only by blank
                    // lines keeps the header's own end.
                    if (!IsBlankLine(taken))
                        lastEnd = texter_->ItemEnd();
                    break;
                }
                afterHeader = false;
                // IsRecordEnd below needs this record's columns; with the defaults it could end
                // the record at its first field line.
                DetectLayout(taken);
                if (passedStart >= 0)
                    open->offset = passedStart;
            }
            if (open && IsRecordEnd(taken)) {
                // lastEnd still lies before the current line, which therefore stays outside the
                // record.
                close(lastEnd);
            } else if (open && open->accessionNumber.empty()) {
                // The first "AN" line with a text wins; one without text leaves the number empty,
                // and later lines are tried.
                if (auto number = ParseAccessionNumber(taken))
                    open->accessionNumber = std::move(*number);
            }
            // Not an else branch: after the close above, the same line may be the header of the
            // next record.
            if (!open) {
                if (auto header = ParseRecordHeader(taken)) {
                    open = std::make_unique<RecordInfo>();
                    open->offset = start;
                    open->database = std::move(header->database);
                    open->recordNumber = std::move(header->recordNumber);
                    ResetLayout();
                    afterHeader = true;
                    passedStart = -1;
                }
            }
            if (open && !taken.empty())
                lastEnd = texter_->ItemEnd();
            break;
        }
        default:
            break;
        }
        if (progress.Step(texter_->ItemEnd()))
            return -1; // the open record is dropped; those already listed stay
    }
    // The last record has no following header or foreign line to close it.
    if (open)
        close(lastEnd);
    return static_cast<int>(list.size());
}

std::unique_ptr<RawRecord> QuestelReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !texter_)
        return nullptr;
    texter_->Seek(info->offset);
    // Adding without the check could overflow a signed long, which is undefined. A length of zero
    // or less sets the end to the offset, and the loop then stops after its first item that is not
    // text.
    const long end = info->length <= 0 ? info->offset
                     : info->offset > std::numeric_limits<long>::max() - info->length
                         ? std::numeric_limits<long>::max()
                         : info->offset + info->length;
    // The layout still holds the columns of whichever record was read last.
    ResetLayout();
    bool headerPending = true;
    RecordBuilder builder(*this);
    std::string line;

    const auto addImageFile = [&](std::string_view name) {
        // The field is finished even when the picture is then ignored, so that text after an image
        // line does not run on into it.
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
                // The picture counts as taken only once an item was made, so after a failed read a
                // later picture can still fill the place.
                if (texter_->ReadPict(picture)) {
                    if (auto item = PictureItem(picture, kImageItemName))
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
        case Texter::kText:
            line += texter_->Text();
            break;
        case Texter::kParagraphEnd: {
            const std::string taken = std::move(line);
            line.clear();
            // ParseRecordHeader is tried only up to the first other line, so a later line of that
            // form goes through the field grammar.
            if (headerPending && (IsBlankLine(taken) || ParseRecordHeader(taken)))
                break;
            headerPending = false;
            if (IsImageLine(taken)) {
                // As the image reference of a plain transcript, whatever the layout.
                addImageFile(std::string_view(taken).substr(
                    std::string_view(QOTexter::kImageLinePrefix).size()));
                break;
            }
            FieldLine field = ParseFieldLine(taken);
            if (field.imageLine)
                addImageFile(field.text);
            else if (!field.label.empty())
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
    // No items means that no line gave a field with text and no picture was kept; the caller gets
    // null and the pending notice gives a likely cause.
    if (record->ItemCount() == 0) {
        SetNotice(kFullLabelsNotice);
        return nullptr;
    }
    // Only values the scan found are carried over, so an empty one does not overwrite what the
    // record already holds.
    if (!info->accessionNumber.empty())
        record->accessionNumber = info->accessionNumber;
    if (!info->copyright.empty())
        record->copyright = info->copyright;
    if (!info->recordNumber.empty())
        record->recordNumber = info->recordNumber;
    return record;
}

void QuestelReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    CleanTranscriptText(text, keepWhiteSpace);
}

void QuestelReader::CleanTranscriptText(std::string& text, bool keepWhiteSpace)
{
    if (text.empty() || keepWhiteSpace)
        return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\f') {
            out += '\n';
            ++i;
        } else if (c == '\r' || c == '\n') {
            // A whole run of line breaks becomes one blank, and a run at the end of the text
            // becomes nothing: "A\r\nB\n" gives "A B".
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i < text.size())
                out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    text = std::move(out);
}
