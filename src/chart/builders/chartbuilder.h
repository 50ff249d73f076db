#pragma once
// Chart builders: turning the analysed records of one import into a chart file. A builder is
// handed one analysed record at a time, writes it into the chart file at once (so that only
// one record is in memory while a large import is charted), registers its pictures as chart
// images and counts it against the column plan; when all records are in it applies the
// template the user picked, makes the columns and one row per record, and writes them into
// the same file. NewChartBuilder (newchartbuilder.h) makes a new chart; the rows are made by
// chartrowmaker.h, the full-text link cell by linkanchor.h.
//
// Calling order: construct; check Good(); PullRecords or AddRecord; ApplyTemplate when a
// template was chosen; Build; GetFileName; ReleaseFile; destroy. A builder destroyed before
// ReleaseFile takes its chart file with it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "readers/recordinfo.h"

class ChartDocHeader;
class ChartTemplate;
class ImageReference;
class StatusDialog;
class TagDoc;

class ChartBuilder {
public:
    static constexpr int kStatusGood = 0;
    static constexpr int kStatusNoFile = -1;

    // The analysed record of a locator, or null; setting stop ends PullRecords.
    using ExtractCallback =
        std::function<std::unique_ptr<TagDoc>(std::unique_ptr<RecordInfo>& info, bool& stop)>;

    virtual ~ChartBuilder() = default;
    ChartBuilder(const ChartBuilder&) = delete;
    ChartBuilder& operator=(const ChartBuilder&) = delete;

    // Whether the builder has a chart file; one without must not be used.
    bool Good() const { return status_ == kStatusGood; }
    int Status() const { return status_; }
    const std::string& ErrorText() const { return errorText_; }

    // AddRecord for each record in order; false at the first that failed.
    bool AddRecords(std::vector<std::unique_ptr<TagDoc>> records);
    // Registers the record's pictures, counts it and writes it into the record table; false
    // when the record could not be written whole (or there is no chart file).
    virtual bool AddRecord(std::unique_ptr<TagDoc> record) = 0;
    // Asks extract for the record of each locator and adds it. False when extract is missing,
    // when it set stop (the records added so far stay in the file) or when a record could not
    // be written (WriteFailed tells).
    bool PullRecords(RecordInfoList& locators, const ExtractCallback& extract);
    bool WriteFailed() const { return writeFailed_; }

    virtual void GetOccurringColumnLabels(std::vector<std::string>& labels) const = 0;
    virtual void ApplyTemplate(const ChartTemplate* chartTemplate) = 0;
    // Writes definitions, images, columns and rows; false when a write failed.
    virtual bool Build(StatusDialog* progress) = 0;
    virtual std::unique_ptr<ChartDocHeader> DetachChartFile() = 0;
    // The chart file's path; empty without a chart file.
    virtual std::filesystem::path GetFileName() const = 0;
    virtual void ReleaseFile() = 0;
    virtual ImageReference* GetImage(int number) const = 0;

protected:
    ChartBuilder() = default;
    void SetStatus(int status, std::string errorText)
    {
        status_ = status;
        errorText_ = std::move(errorText);
    }
    void NoteWriteFailed() { writeFailed_ = true; }

private:
    int status_ = kStatusGood;
    std::string errorText_;
    bool writeFailed_ = false;
};
