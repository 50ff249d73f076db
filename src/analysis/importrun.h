#pragma once
// ImportRun: one input file read and analysed, without a chart. The road of every record:
//
//   1. Open: the reader registry chooses the reader of the file; its scan makes one record
//      locator per record; records of a tabular export, which name no database, take the
//      database whose key column (KEYCOL) the file's header has; the locators are grouped by the database (and host system) they
//      name, and each group's definition and edit rules are looked up in the definition index
//      under the reader's name as host, giving one RecordAnalyzer per supported database.
//   2. Analyze: per locator, in input order, the reader extracts the raw record and the
//      group's analyzer turns it into a TagDoc, handed to the caller with its group.
//
// It tells the user what the program's import tells at the same points, through the message
// interface: a reader's notice after the scan; that no database of the file is supported
// (records of an unsupported database beside supported ones are left out quietly, as
// GroupLines() shows them); at the end, that records could not be read or held no data (a raw
// record without fields is not analysed), or that none could. Errors of the processing steps
// are reported by the analysis itself; after a fatal one the run stops. A file that cannot be
// opened, that no reader accepts or whose scan finds nothing is told by Open's result alone,
// for the caller to report.
//
// An input inside a ZIP archive is read from its main entry, extracted into a file of the
// per-user temporary folder that is removed when the run ends (also when it fails or is
// stopped); every raw record is given the archive, so that the picture steps find the
// record's pictures in it. A UTF-16 input (with its byte-order mark) is read the same way from
// a UTF-8 copy, since the readers read bytes.
//
// The chart import (chart/import) walks the same road: Open, then ExtractOneRecord for each
// of Locators() while it builds the chart.

#include "analysis/importgroup.h"
#include "readers/recordinfo.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DBDefinitionMap;
class Reader;
class StatusDialog;
class TagDoc;
class ZipArchive;

class ImportRun {
public:
    enum class OpenResult {
        Opened,              // records of at least one supported database were found
        CannotOpen,          // the file cannot be opened
        NoReader,            // no reader accepts the file
        NoRecords,           // the scan found no record
        Stopped,             // the user stopped the scan
        NoSupportedDatabase, // no database of the file has a definition (reported)
        NoZipData,           // a ZIP archive without main entry, or one that cannot be
                             // extracted (ZipError() says why)
    };

    // The records and the analysed record of one of them, with the group it belongs to.
    using RecordSink =
        std::function<void(std::unique_ptr<TagDoc> record, const ImportGroup& group)>;

    // Definitions are looked up in index, which must outlive the run.
    explicit ImportRun(const DBDefinitionMap& index);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Opens path and scans it (preferredFilter: the 1-based Import dialog filter tried first,
    // 0 for none; status may be null). Call once.
    OpenResult Open(const std::filesystem::path& path, int preferredFilter = 0,
                    StatusDialog* status = nullptr);

    // Extracts and analyses every located record of a supported database, in input order,
    // and hands each analysed record to sink, moving status's gauge (status may be null)
    // after each record. False when Open did not succeed, when it was called before, after a
    // fatal analysis error, which ends the run, or when the user confirmed Stop (Stopped()
    // tells); records already handed over stay the caller's. Call once.
    bool Analyze(const RecordSink& sink, StatusDialog* status = nullptr);
    // The located records: after Open, those of every database, in input order.
    RecordInfoList& Locators() { return locators_; }
    // Extracts and analyses one located record (taken, whatever the result): the analysed
    // record with its database index, or null for a record of an unsupported database, one
    // that cannot be read or holds no data, and after a fatal analysis error (Fatal() then
    // tells; the analysis has reported it). Counts Attempted() and Analyzed().
    std::unique_ptr<TagDoc> ExtractOneRecord(std::unique_ptr<RecordInfo>& info);
    bool Fatal() const { return fatal_; }
    // After Analyze or the caller's own walk: the closing notices, once per import: the
    // characters that the program's Windows-1252 text could not keep (how many, in which
    // records, counted from 1 in input order), then the records that could not be read.
    void ReportUnreadRecords();
    // Characters of the records handed over that became '?', and those records' numbers.
    std::size_t ReplacedCharacters() const { return replacedCharacters_; }
    const std::vector<int>& RecordsWithReplacedCharacters() const { return replacedRecords_; }
    // Time spent in the reader's extraction and in the analysis, milliseconds.
    struct Times {
        std::uint64_t scan = 0, extractSum = 0, extractMax = 0, analyzeSum = 0, analyzeMax = 0;
    };
    const Times& GetTimes() const { return times_; }
    const std::string& ZipError() const { return zipError_; }
    // Whether Analyze ended because the user confirmed Stop.
    bool Stopped() const { return stopped_; }

    // The chosen reader; null before Open or when none accepted the file.
    Reader* GetReader() const { return reader_.get(); }
    // The groups in the order their databases were first met.
    const std::vector<std::unique_ptr<ImportGroup>>& Groups() const { return groups_; }
    // One line per group as the import's options list shows it: "%d record%s: %s" with the
    // database's name, or the label followed by " (Unsupported database)".
    std::vector<std::string> GroupLines() const;
    // Records of supported databases given to the reader, and records analysed, by Analyze.
    int Attempted() const { return attempted_; }
    int Analyzed() const { return analyzed_; }

private:
    // For a reader whose records name no database: the label of the last key column of the
    // reader's host that the input has. False (reported, locators dropped) when the host has
    // no key columns.
    bool AssignSourceDatabase();
    void GroupByDatabase();
    bool ReportNoSupportedDatabase();
    void ReportReaderNotice();
    void ReportReplacedCharacters();
    void DeleteLocators();
    bool OpenZipInput(const std::filesystem::path& archive, std::filesystem::path& input);
    bool OpenUtf16Input(std::filesystem::path& input);
    void RemoveTempFile();
    void RemoveTranscodedFile();

    const DBDefinitionMap& index_;
    std::filesystem::path path_;
    std::shared_ptr<ZipArchive> zip_;
    std::filesystem::path tempFile_; // the extracted main entry of a ZIP input
    std::filesystem::path transcodedFile_; // a UTF-16 input as UTF-8
    std::string zipError_;
    std::filesystem::path folder_;   // where file names written in the records are resolved
    std::unique_ptr<std::ifstream> in_; // read by the reader, so it outlives it
    std::unique_ptr<Reader> reader_;
    RecordInfoList locators_;
    std::vector<std::unique_ptr<ImportGroup>> groups_;
    bool opened_ = false;
    bool analyzed_once_ = false;
    bool stopped_ = false;
    bool fatal_ = false;
    Times times_;
    int attempted_ = 0;
    int analyzed_ = 0;
    std::size_t replacedCharacters_ = 0;
    std::vector<int> replacedRecords_;
    bool replacedReported_ = false;
};
