#pragma once
// The tagged exports of Chemical Abstracts: SciFinder's "tagged" export (SciFinderReader)
// and the tagged files of the CA CD-ROM (TaggedReader). Both are line files of one field a
// line, a field's text running on over continuation lines; TagExportReader holds what the two
// share: the line reader over the input, the input's size, the first line recognition looks
// at and the extraction of a record's fields as plain raw items.

#include "readers/reader.h"
#include "records/text/linereader.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TagExportReader : public Reader {
public:
    void DeleteRecordInfo(std::unique_ptr<RecordInfo> info) override;
    // Reads the record's lines after its first ("START_RECORD", the copyright line): a field
    // line starts an item, any other line continues the current one; the items in input
    // order, null when there are none.
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;

    struct FieldLine {
        std::string name;
        std::string value;
    };

protected:
    // in is the open export (not owned): its error state is cleared, it is measured and read
    // from offset 0.
    explicit TagExportReader(std::istream* in);

    // The first line that is not blank, without a UTF-8 byte-order mark at the file's start,
    // with the line reader on it; none for a file of blank lines.
    std::optional<std::string_view> FirstTextLine();
    // The line reader at the start of the input, ready for a scan.
    LineReader& Rewound();
    // The current line, without a byte-order mark at the file's start.
    std::string_view CurrentLine();
    std::int64_t Size() const { return size_; }

    // A field line's name and value; none for other lines.
    virtual std::optional<FieldLine> ParseFieldLine(std::string_view line) const = 0;
    // Appends a continuation line to a field's text.
    virtual void AppendContinuation(std::string& text, std::string_view line) const = 0;

    std::istream* input_;
    LineReader lines_;

private:
    std::int64_t size_ = 0;
};
