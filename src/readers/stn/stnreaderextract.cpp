// The STN reader's extraction: one record's lines split into fields, with the pictures and
// image files the record holds.

#include "readers/stn/stnreader.h"

#include "platform/text.h"
#include "readers/pictureitem.h"
#include "readers/readertext.h"
#include "readers/rtf/rtfpicture.h"
#include "readers/texter.h"
#include "records/text/texthelpers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace {

constexpr bool IsAsciiPunct(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

std::string PictureName(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "BIN%03d", number);
    return name;
}

// A table's ruler under its column titles: dashes in runs, blanks between them.
bool IsRulerLine(std::string_view line)
{
    const std::string_view text = TrimWhiteSpace(line);
    return text.find("---") != std::string_view::npos &&
           text.find_first_not_of("- \t") == std::string_view::npos;
}

// A table's column titles ("NUMBER        KIND DATE", "PATENT NO.  KIND  DATE"): capitals
// and their punctuation, no digit and no lower-case letter.
bool IsColumnTitleLine(std::string_view line)
{
    const std::string_view text = TrimWhiteSpace(line);
    return !text.empty() && std::any_of(text.begin(), text.end(), IsAsciiUpper) &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return IsAsciiLower(c) || IsAsciiDigit(c); });
}

// The start of text's last line.
std::size_t LastLineStart(const std::string& text)
{
    const std::size_t feed = text.rfind('\n');
    return feed == std::string::npos ? 0 : feed + 1;
}

// Text's last line.
std::string_view LastLine(const std::string& text)
{
    return std::string_view(text).substr(LastLineStart(text));
}

// Takes off text's last line with the line feed before it.
void DropLastLine(std::string& text)
{
    const std::size_t start = LastLineStart(text);
    text.resize(start > 0 ? start - 1 : 0);
}

// In the label form the host prints the column titles and the ruler of a one-line table
// ("NUMBER KIND DATE", dashes) at the value's column above the table's first label
// ("PATENT INFORMATION:", "PRIORITY INFORMATION:"), so that they close the field before it.
// They are no part of that field's value: taken off, with the blank lines before them.
void DropTrailingTableHeader(std::string& text)
{
    std::string kept = text;
    while (!kept.empty() && TrimWhiteSpace(LastLine(kept)).empty())
        DropLastLine(kept);
    if (kept.empty() || !IsRulerLine(LastLine(kept)))
        return;
    DropLastLine(kept);
    if (!kept.empty() && kept.find('\n') != std::string::npos &&
        IsColumnTitleLine(LastLine(kept)))
        DropLastLine(kept);
    while (!kept.empty() && TrimWhiteSpace(LastLine(kept)).empty())
        DropLastLine(kept);
    text = std::move(kept);
}

// The raw record being built and the field being collected.
class RecordBuilder {
public:
    bool HasField() const { return hasField_; }

    void Start(std::string name, std::string text, int kind)
    {
        hasField_ = true;
        name_ = std::move(name);
        text_ = std::move(text);
        kind_ = kind;
    }

    void Append(const std::string& text)
    {
        if (!(kind_ == RawRecordItem::kLabelForm && text_.empty()))
            text_ += '\n';
        text_ += text;
    }

    // Adds the field being collected unless its text is empty (or, with dropBlank, blank).
    void FinishField(bool dropBlank)
    {
        if (!hasField_)
            return;
        hasField_ = false;
        if (kind_ == RawRecordItem::kLabelForm)
            DropTrailingTableHeader(text_);
        if (text_.empty() || (dropBlank && IsBlank(text_)))
            return;
        Add(std::make_unique<RawRecordItem>(std::move(name_), std::move(text_), kind_));
    }

    void AddPicture(std::string name, RTFPicture& picture)
    {
        if (auto item = MakePictureItem(std::move(name), picture))
            Add(std::move(item));
    }

    void AddImageFile(std::string name, std::string path)
    {
        Add(std::make_unique<RawRecordItem>(std::move(name), std::move(path),
                                            RawRecordItem::kImageFile));
    }

    std::unique_ptr<RawRecord> Take() { return std::move(record_); }

private:
    void Add(std::unique_ptr<RawRecordItem> item)
    {
        if (!record_)
            record_ = std::make_unique<RawRecord>();
        record_->AddItem(std::move(item));
    }

    std::unique_ptr<RawRecord> record_;
    bool hasField_ = false;
    std::string name_;
    std::string text_;
    int kind_ = RawRecordItem::kPlainField;
};

bool IsImageFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool STNReader::IsTagForm(const std::string& line, std::size_t colon, std::size_t& tab) const
{
    // A tab that separates a tag from its text stands within the tag column, or among the
    // first 10 characters while the column is not known.
    const std::size_t tabZone = labelColumn_ > 0 ? labelColumn_ : 10;
    tab = std::string::npos;
    for (std::size_t i = 1; i < tabZone && i < line.size(); ++i) {
        if (line[i] == '\t') {
            tab = i;
            break;
        }
    }
    if (tab != std::string::npos)
        return true;
    // A tag display's tag fills the column up to its last blank; the words after it are text.
    if (tagDisplay_ && labelColumn_ > 0 && line.size() > labelColumn_ &&
        line[labelColumn_ - 1] == ' ' && line.find(' ') < labelColumn_)
        return true;
    // A label of a label-form display stays one even where a blank of its own ("FILE
    // SEGMENT:", "DOC. NO. CPI:") falls before a column learned from a tag-form line.
    if (colon != std::string::npos && IsLabelText(std::string_view(line).substr(0, colon)))
        return false;
    // Once the record's tag column is known, words in lower case before a colon are a tag
    // line's text ("EXNAM Primary Examiner: Redman"), as the hosts print labels in capitals.
    if (colon != std::string::npos && labelColumn_ > 0 &&
        std::any_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsAsciiLower))
        return true;
    if (labelColumn_ > 0 && (line.size() < labelColumn_ || line[labelColumn_ - 1] == ' '))
        return true;
    return colon == std::string::npos;
}

STNReader::FieldLine STNReader::ParseTagForm(const std::string& line, std::size_t tab)
{
    FieldLine field;
    if (labelColumn_ == 0 && tab == std::string::npos) {
        // The record's first tag line teaches the column at which the texts begin.
        std::string cleaned = line;
        CleanTranscriptText(cleaned, true);
        const std::size_t blank = cleaned.find(' ');
        if (blank == std::string::npos) {
            field.label = std::move(cleaned);
            return field;
        }
        const std::size_t text = cleaned.find_first_not_of(' ', blank);
        if (text == std::string::npos) {
            cleaned.resize(blank);
            field.label = std::move(cleaned);
            return field;
        }
        labelColumn_ = text;
    }
    const std::size_t firstBlank = line.find(' ');
    if (tab == std::string::npos && firstBlank != std::string::npos &&
        firstBlank >= labelColumn_) {
        // A tag longer than the column ("LN.CNT 1234", "EXNAM Smith"): the tag runs to its
        // blank, its text starts after the blanks.
        const std::size_t blank = firstBlank;
        field.label = line.substr(0, blank);
        const std::size_t text = line.find_first_not_of(' ', blank);
        if (text != std::string::npos)
            field.text = line.substr(text);
    } else if (tab == std::string::npos) {
        field.label = line.substr(0, labelColumn_);
        if (line.size() > labelColumn_)
            field.text = line.substr(labelColumn_);
    } else {
        field.label = line.substr(0, tab);
        const std::size_t text = line.find_first_not_of(" \t", tab + 1);
        if (text != std::string::npos)
            field.text = line.substr(text);
    }
    return field;
}

STNReader::FieldLine STNReader::ParseFieldLine(const std::string& line)
{
    FieldLine field;
    if (line.empty())
        return field;
    const char first = line[0];
    if (!IsAsciiAlpha(first) && !IsAsciiDigit(first) && !IsAsciiPunct(first)) {
        // A continuation line: indented, or led by a control byte or one of 0x80 and above.
        const std::size_t limit = labelColumn_ > 0 ? labelColumn_ : line.size();
        std::size_t at = 0;
        while (at < limit && at < line.size() && IsBlankOrTab(line[at]))
            ++at;
        field.text = line.substr(at);
        return field;
    }
    const std::size_t colon = FindLabelColon(line);
    std::size_t tab = std::string::npos;
    if (IsTagForm(line, colon, tab)) {
        field = ParseTagForm(line, tab);
    } else {
        field.label = line.substr(0, colon);
        const std::size_t text = line.find_first_not_of(' ', colon + 1);
        if (text != std::string::npos)
            field.text = line.substr(text);
        field.labelForm = true;
    }
    field.label = std::string(TrimBlanks(field.label));
    return field;
}

void STNReader::MoveTo(long offset)
{
    // The import extracts the records in input order, and the next record mostly begins a
    // few blank lines after where the last one ended: reading on to it spares the own
    // texter's seek, which reads its buffer anew. Only the own texter is known to give its
    // items in offset order, so a handed one is always sought.
    constexpr long kReadOnLimit = 4096;
    Texter& texter = *texter_;
    if (texter_.Owned() && texter.Kind() != Texter::kEnd && texter.ItemStart() <= offset &&
        offset - texter.ItemStart() <= kReadOnLimit) {
        while (texter.Kind() != Texter::kEnd && texter.ItemStart() < offset)
            texter.Next();
        if (texter.Kind() != Texter::kEnd && texter.ItemStart() == offset &&
            texter.Kind() != Texter::kParagraphEnd)
            return;
    }
    texter.Seek(offset);
}

std::unique_ptr<RawRecord> STNReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !texter_)
        return nullptr;
    Texter& texter = *texter_;
    labelColumn_ = 0;
    tagDisplay_ = false;
    bool labelForm = false;
    long indent = 0; // -1: the label line had its text; 0: not yet learned
    std::size_t valueColumn = 0; // where the value began on the last label line
    int pictures = 0;
    RecordBuilder builder;

    // A locator from elsewhere may hold any figures: the end is kept within a long.
    const long room = std::numeric_limits<long>::max() - std::max(info->offset, 0L);
    const long end = info->offset + std::clamp(info->length, 0L, room);
    std::string line;
    MoveTo(info->offset);
    for (; texter.Kind() != Texter::kEnd && texter.ItemEnd() <= end; texter.Next()) {
        switch (texter.Kind()) {
        case Texter::kPicture:
            builder.FinishField(true);
            if (pictures == 0) {
                // A record keeps only its first embedded picture.
                RTFPicture picture;
                if (texter.ReadPict(picture) && picture.kind != RTFPicture::kNone)
                    builder.AddPicture(PictureName(pictures++), picture);
            }
            break;
        case Texter::kImageReference: {
            builder.FinishField(true);
            const int number = pictures++;
            std::string path;
            if (texter.GetImageReference(path) && IsImageFile(path))
                builder.AddImageFile(PictureName(number), std::move(path));
            else
                --pictures; // the number goes to the next picture
            break;
        }
        case Texter::kHyperlink:
            line += texter.LinkText(); // a number or name shown as a link is its field's text
            break;
        case Texter::kText:
            line += texter.Text();
            break;
        case Texter::kParagraphEnd: {
            if (IsContinuedAnswer(line, info->recordNumber)) {
                // The page break's repeated answer line: the field it interrupted goes on.
                line.clear();
                break;
            }
            FieldLine field = ParseFieldLine(line);
            if (field.label == "AN" && !field.labelForm)
                tagDisplay_ = true;
            if (!field.label.empty()) {
                labelForm = field.labelForm;
                indent = field.labelForm && !field.text.empty() ? -1 : 0;
                valueColumn = line.size() - field.text.size();
            } else if (labelForm && indent == -1) {
                // Lines under a value that began on the label's line keep what they are
                // indented beyond the value's column: a wrapped entry's hanging indent.
                const std::size_t first = line.find_first_not_of(" \t");
                if (first != std::string::npos)
                    field.text = line.substr(std::min(first, valueColumn));
            } else if (labelForm && indent != -1) {
                // The lines under a label that stood on a line of its own keep the indent of
                // the first of them, so that their own indents (a table, a formula) survive.
                if (indent == 0) {
                    const std::size_t first = line.find_first_not_of(" \t");
                    if (first != std::string::npos)
                        indent = static_cast<long>(first);
                } else {
                    while (indent > 0 && static_cast<std::size_t>(indent) <= line.size() &&
                           !IsWhiteSpace(line[static_cast<std::size_t>(indent) - 1]))
                        --indent;
                }
                if (static_cast<std::size_t>(indent) < line.size())
                    field.text = line.substr(static_cast<std::size_t>(indent));
            }
            if (!field.label.empty()) {
                builder.FinishField(false);
                builder.Start(std::move(field.label), std::move(field.text),
                              field.labelForm ? RawRecordItem::kLabelForm
                                              : RawRecordItem::kPlainField);
            } else if (builder.HasField()) {
                builder.Append(field.text);
            } else if (!IsBlank(field.text)) {
                builder.Start(std::string(), std::move(field.text), RawRecordItem::kPlainField);
            }
            line.clear();
            break;
        }
        default:
            break;
        }
    }
    builder.FinishField(false);

    std::unique_ptr<RawRecord> record = builder.Take();
    if (!record)
        return nullptr;
    KeepScanFindings(*info, *record);
    if (!info->url.empty())
        record->url = info->url;
    return record;
}
