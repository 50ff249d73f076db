/*
 * Measures a tagged export, walks its lines and cuts one record's byte range into named items.
 * What a field line looks like and how further lines join it is left to the derived class, through
 * ParseFieldLine and AppendContinuation. Both input_ and lines_ work on the same stream, so a pass
 * over the lines first clears the stream's state and seeks, and does not rely on where the last
 * one stopped.
 */
#include "readers/scifinder/tagexportreader.h"

#include "readers/rawrecorditem.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"
#include "records/text/texthelpers.h"

#include <istream>

TagExportReader::TagExportReader(std::istream* in) : input_(in), lines_(in)
{
    if (!input_)
        return;
    input_->clear();
    input_->seekg(0, std::ios::end);
    // tellg gives -1 on failure, which leaves the size at 0. The state is cleared again below
    // because a failed stream would refuse the seek back.
    const std::streamoff end = input_->tellg();
    size_ = end > 0 ? static_cast<std::int64_t>(end) : 0;
    input_->clear();
    input_->seekg(0);
}

void TagExportReader::DeleteRecordInfo(std::unique_ptr<RecordInfo> info)
{
    info.reset();
}

LineReader& TagExportReader::Rewound()
{
    if (input_)
        input_->clear();
    lines_.SeekLine(0);
    return lines_;
}

std::string_view TagExportReader::CurrentLine()
{
    std::string_view line = lines_.Line();
    if (lines_.LineStart() == 0 && line.starts_with(kUtf8ByteOrderMark))
        line.remove_prefix(kUtf8ByteOrderMark.size());
    return line;
}

std::optional<std::string_view> TagExportReader::FirstTextLine()
{
    long lines = 0;
    for (Rewound(); lines_.HasLine(); lines_.NextLine()) {
        const std::string_view line = CurrentLine();
        if (!TrimLeadingWhiteSpace(line).empty())
            return line;
        if (++lines % 150 == 0)
            ReaderProgress::PumpWaitingMessages();
    }
    return std::nullopt;
}

std::unique_ptr<RawRecord> TagExportReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !input_ || info->offset < 0 || info->length < 0)
        return nullptr;
    const long end = info->offset + info->length;
    input_->clear();
    lines_.SeekLine(info->offset);
    if (!lines_.HasLine())
        return nullptr;
    std::unique_ptr<RawRecord> record;
    std::unique_ptr<RawRecordItem> item;
    const auto finish = [&](bool keepEmpty) {
        // An empty field is dropped when another follows, but the last one is kept: "FIELD A:",
        // "FIELD B:x", "FIELD C:" give B and C.
        if (!item || (!keepEmpty && item->text.empty()))
            return;
        if (!record)
            record = std::make_unique<RawRecord>();
        record->AddItem(std::move(item));
    };
    // The line at the offset is passed over as the record's opening mark. The end is exclusive:
    // offset 100 and length 50 take in lines that start before 150.
    for (lines_.NextLine(); lines_.HasLine() && lines_.LineStart() < end; lines_.NextLine()) {
        const std::string_view line = CurrentLine();
        if (auto field = ParseFieldLine(line)) {
            finish(false);
            item = std::make_unique<RawRecordItem>();
            item->name = std::move(field->name);
            item->text = std::move(field->value);
        } else if (item) {
            AppendContinuation(item->text, line);
        } else if (!TrimLeadingWhiteSpace(line).empty()) {
            // Text before the first field is kept, as an item without a name.
            item = std::make_unique<RawRecordItem>();
            item->text = std::string(line);
        }
    }
    finish(true);
    return record;
}
