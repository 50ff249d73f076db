#pragma once
// NewChartBuilder: the builder that makes a new chart in a fresh working copy (see
// chartbuilder.h for the road).

#include "chart/builders/chartbuilder.h"
#include "chart/celltext/celltext.h"
#include "chart/planning/columndesignset.h"
#include "records/definitions/dbinfolist.h"
#include "records/images/imageowner.h"
#include "records/images/imagereflist.h"

#include <memory>

class Row;

class NewChartBuilder : public ChartBuilder, public ImageOwner {
public:
    // A new working copy with its document section (title "Untitled", a record table of
    // expectedRecords entries), fonts and page setup, and the plan of databases (taken over).
    // When the file cannot be made, Good() is false and ErrorText() says why.
    NewChartBuilder(int expectedRecords, std::unique_ptr<DBInfoList> databases);
    // Without ReleaseFile the chart file is removed from disk.
    ~NewChartBuilder() override;

    bool AddRecord(std::unique_ptr<TagDoc> record) override;
    void GetOccurringColumnLabels(std::vector<std::string>& labels) const override;
    void ApplyTemplate(const ChartTemplate* chartTemplate) override;
    bool Build(StatusDialog* progress) override;
    std::unique_ptr<ChartDocHeader> DetachChartFile() override;
    std::filesystem::path GetFileName() const override;
    void ReleaseFile() override { ownsFile_ = false; }
    ImageReference* GetImage(int number) const override;

    int RecordCount() const { return recordCounter_; }
    // Pictures of the records that could not be loaded and were left out.
    int LostPictures() const { return lostPictures_; }
    const ColumnDesignSet& Plan() const { return plan_; }

    // ImageOwner: the chart's pictures are read from the new chart file.
    ChartFileInput* ChartFile() override;

private:
    bool CreateFile();
    void RemoveChartFile();
    bool RegisterPictures(TagDoc& record);
    ImageRefList& Images();
    std::unique_ptr<Row> MakeRow(const TagDoc& record, int columnCount) const;
    bool WriteRows(int columnCount, StatusDialog* progress, int start);

    int expectedRecords_;
    std::unique_ptr<ChartDocHeader> chartFile_;
    bool ownsFile_ = true;
    int recordCounter_ = 0;
    int lostPictures_ = 0;
    std::unique_ptr<DBInfoList> databases_;
    std::unique_ptr<ImageRefList> images_;
    ColumnDesignSet plan_;
    TruncationSettings truncation_;
    // The planned column of each column id (from 1), looked up once per build, not per cell.
    std::vector<const ColumnDesignInfo*> designById_;
};
