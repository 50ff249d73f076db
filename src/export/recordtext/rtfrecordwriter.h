#pragma once
// The RTF form of record text: the records of the RTF export, the record printout and the
// record view, which hand it to the rich-text control. One writer serves one document; its
// font, size and indents run on from one record to the next, and a control word is written
// only when its value changes.

#include "export/recordtext/recordlayoutwalk.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class ImageRefList;
class TagItemClassList;
class TagItemText;
class TagItemPara;
class TextTable;

class RtfRecordWriter : public RecordLayoutWalk {
public:
    // The chart's pictures, or null: then no pictures are written.
    explicit RtfRecordWriter(ImageRefList* images);

    // A limit below 1 means none; otherwise output past the document's start + limit is
    // refused, and the notice (when given) is written in its place.
    void SetSizeLimit(int limit, const char* notice);

    void BeginDocument(std::ostream& out);
    // 1 after a laid-out record; the number of fields written when the database has no layout
    // of that index and the record is listed field by field; -1 when the size limit was hit
    // and no notice was set.
    int WriteRecord(std::ostream& out, const TagDoc& record, DBInformation& database,
                    bool includePictures, int layoutIndex);
    // The body shown for a row without record.
    void WriteNoRecord(std::ostream& out);
    void WriteRecordSeparator(std::ostream& out, bool newPage);
    void WriteRecordNumber(std::ostream& out, int number, int count);
    void WriteCopyright(std::ostream& out, const TagDoc& record, const DBInformation& database);
    // Ends the document with "}"; Length() is the stream position after it.
    void EndDocument(std::ostream& out);

    std::int64_t Length() const { return length_; }
    // Where the size limit stopped the output; -1 when it did not.
    std::int64_t StopPosition() const { return stopPosition_; }

    // The font numbers of the document's font table.
    static constexpr int kArial = 5;
    static constexpr int kCourierNew = 11;
    static constexpr int kTimesNewRoman = 1;

private:
    struct LimitReached {};

    // Control output: never tested against the limit.
    void Control(std::string_view words);
    void SetFont(int font);
    void SetSize(int halfPoints);
    void SetLeftIndent(int twips);
    void SetFirstIndent(int twips);
    void SetIndents(int left, int first);
    int SizeFor(int relativeSize) const;
    // Escaped text, tested against the limit; throws LimitReached when it would pass it.
    void Text(std::string_view text);
    // Text with the sub() and sup() notation turned into lowered and raised runs.
    void NotationText(std::string_view text);
    void CheckRoom(std::int64_t bytes);

    int ListRecord(const TagDoc& record, DBInformation& database);
    void WriteLabel(const RecordDescItem& item, const TagEntry& entry);
    void WriteSectionMarker(const RecordDescItem& item);
    void WriteStringValue(const RecordDescItem& item, const TagEntry& entry,
                          std::string_view value, bool withLabel);
    void WriteValueText(const RecordDescItem& item, std::string_view value);
    void WriteSubTable(const TagEntry& entry, std::string_view value);
    void WriteParagraphs(const RecordDescItem& item, const TagEntry& entry,
                         const TagItemText& text);
    void WriteTextTable(const TextTable& table);
    void WriteHeading(const TagItemPara& para, bool runIn);
    void WritePairs(const RecordDescItem& item, const TagEntry& entry,
                    const TagItemClassList& pairs);
    void WritePreformatted(const RecordDescItem& item, const TagEntry& entry,
                           std::string_view value);
    void WritePicture(int number);
    void WriteNotice();

    // RecordLayoutWalk
    void WriteBreak() override;
    void WriteRule() override;
    void WriteMessage(const RecordDescItem& item) override;
    void WriteParagraphHeader(const RecordDescItem& item, bool inner) override;
    void CloseParagraph(bool inner) override;
    void WriteField(const RecordDescItem& item, const TagEntry& entry,
                    const TagItem& value) override;
    void WriteImage(const RecordDescItem& item, const TagDoc& record,
                    DBInformation& database) override;
    void ReportNestingError() override;

    std::ostream* out_ = nullptr; // the stream of the call in progress
    ImageRefList* images_;
    bool needsDelimiter_ = false;
    int firstIndent_ = 0;
    int leftIndent_ = 0;
    int fontSize_ = 20;
    int font_ = kArial;
    bool limited_ = false;
    std::int64_t limit_ = 0;
    std::int64_t limitEnd_ = 0;
    std::optional<std::string> notice_;
    std::int64_t start_ = 0;
    std::int64_t stopPosition_ = -1;
    std::int64_t length_ = 0;
};
