#pragma once
// SciFinderReader: SciFinder's "tagged" export. Records stand between a line "START_RECORD"
// and a line "END_RECORD"; each field is a line "FIELD <name>:<value>", its text running on
// over the lines that follow. Each field becomes one raw item named by the field name. The
// record's database is its "Database" field, with ".p" after "CAPLUS" for a patent document
// (a "Document Type" that contains "Patent"), so that the definition files can give patents
// their own rules; its accession number and copyright are those fields' values.

#include "readers/scifinder/tagexportreader.h"

class SciFinderReader : public TagExportReader {
public:
    static constexpr const char* kName = "SciFinder";

    SciFinderReader(std::istream* in, const char* path);

    const char* GetName() const override { return kName; }
    // A file whose first line that is not blank is "START_RECORD", or an identification
    // comment naming this reader.
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override;
    // Drops one final "." unless keepWhiteSpace.
    void CleanText(std::string& text, bool keepWhiteSpace) override;

    // "FIELD <name>:<value>": the name as written, the value without leading blanks.
    std::optional<FieldLine> ParseFieldLine(std::string_view line) const override;

protected:
    void AppendContinuation(std::string& text, std::string_view line) const override;

private:
    class RecordScan;
};
