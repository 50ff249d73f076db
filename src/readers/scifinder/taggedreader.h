#pragma once
// TaggedReader: the tagged files of the CA CD-ROM. Every record begins with a line
// "Copyright (c) <year> American Chemical Society"; its fields are lines of a tag, a blank and
// at least two more white-space characters, then the value, which runs on over indented
// continuation lines. The year tells the disc's generation, which is the records' database:
// "CACD19" for a 19xx copyright, "CACD20" for 20xx.

#include "readers/scifinder/tagexportreader.h"

class TaggedReader : public TagExportReader {
public:
    static constexpr const char* kName = "Tagged";

    TaggedReader(std::istream* in, const char* path);

    const char* GetName() const override { return kName; }
    // A file whose first line that is not blank is a copyright line of a 19xx or 20xx year.
    bool Recognize() override;
    int Scan(RecordInfoList& list, StatusDialog* status) override;
    void CleanText(std::string&, bool) override {}

    // The database a copyright line names ("CACD19", "CACD20"); none for other lines and
    // other years.
    static std::optional<std::string> ParseCopyrightLine(std::string_view line);
    // "<tag>   <value>": the tag before the first blank, the value without leading blanks.
    std::optional<FieldLine> ParseFieldLine(std::string_view line) const override;
    const std::string& Database() const { return database_; }

protected:
    void AppendContinuation(std::string& text, std::string_view line) const override;

private:
    std::string database_;
};
