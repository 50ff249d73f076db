#pragma once
// RecordInfo: where one record lies in the input and what the reader learned about it while
// scanning. A reader's Scan makes one per record; the import driver groups them by database
// and hands each back to the reader's Extract, which reads the record.

#include <memory>
#include <string>
#include <vector>

class ImportGroup;    // the import driver's per-database group
class RawRecord;
class RecognizerData; // what an XML recogniser keeps for its own Extract

class RecordInfo {
public:
    RecordInfo() = default;
    // Polymorphic so that readers and the chart builders can derive their own locators.
    virtual ~RecordInfo();
    RecordInfo(const RecordInfo&) = default;
    RecordInfo& operator=(const RecordInfo&) = default;

    // Two locators name the same record when they start at the same offset.
    bool operator==(const RecordInfo& other) const { return offset == other.offset; }

    std::string database;        // as the source gives it (STN appends ".p" for some patents)
    std::string system;          // host system; empty when unknown
    std::string accessionNumber; // found while scanning
    std::string recordNumber;    // the record's number in the answer set ("L3 1 OF 25")
    long offset = 0;             // stream offset of the record's first byte
    long length = 0;             // the record's length in bytes
    std::string copyright;       // the record's copyright line
    std::string url;             // full-text or record-page address found while scanning
    ImportGroup* importGroup = nullptr;       // set by the import driver; not owned
    RecognizerData* recognizerData = nullptr; // set by an XML recogniser; not owned
};

// The locators of one scan, in input order; the list owns them.
using RecordInfoList = std::vector<std::unique_ptr<RecordInfo>>;

// Gives the extracted record the accession number, record number and copyright its scan
// found, each where the scan found one; the record's own stay where it did not.
void KeepScanFindings(const RecordInfo& info, RawRecord& record);
