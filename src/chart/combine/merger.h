#pragma once
// Combining charts: one new chart made out of two or more open charts, for example a chart
// and a later chart of added results. The first chart of the list is the base. The Merger
// merges the charts' database lists, unifies their columns (through the groups file when the
// charts hold more than one database), finds the rows that carry the same record, keeps the
// newest version of each record, carries the user's own data across, marks what is new or
// changed (row status, cell change marks, a "Row Status" column), copies records, fonts and
// pictures with new numbers, and writes everything into a new chart file through the chart
// file's section writers. The application opens that file as a new untitled chart.
//
// The source charts are read only through their chart files, whose working copies always
// hold the current state because every edit is written at once; nothing is written to them.
//
// Module files: mergeoptions.h (the [Merger] settings), mergerowbucket.h (the versions of one
// record), merger.cpp (the run and the databases), mergercolumns.cpp, mergerrows.cpp,
// mergerassemble.cpp, mergercells.cpp (one combined cell), mergerimages.cpp.

#include "chart/columns/column.h"
#include "chart/combine/mergeoptions.h"
#include "chart/combine/mergerowbucket.h"
#include "chart/document/chartinfo.h"
#include "records/definitions/dbinfolist.h"
#include "records/groups/dbgroup.h"
#include "records/images/imageowner.h"
#include "records/images/imagereflist.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ChartDocHeader;
class StatusDialog;

class Merger : public ImageOwner {
public:
    // Row statuses the combine sets (their texts come from Row::GetStatusText).
    static constexpr int kStatusUnchanged = 1;
    static constexpr int kStatusAdded = 2;
    static constexpr int kStatusUpdated = 3;
    static constexpr int kStatusUserDataChanged = 5;
    static constexpr int kStatusNotInResults = 6;
    // Cell change marks.
    static constexpr int kMarkNone = 0;
    static constexpr int kMarkChanged = 1;
    static constexpr int kMarkUserData = 2;
    static constexpr int kMarkKept = 3;
    static constexpr const char* kAlsoSeparator = "\r\n/Also:/\r\n";

    // The options are copied: a combine runs with the options it was made with.
    explicit Merger(const MergeOptions& options);
    // Closes the chart files it opened itself; a new chart file of a failed combine is removed.
    ~Merger() override;
    Merger(const Merger&) = delete;
    Merger& operator=(const Merger&) = delete;

    // Runs the four phases on the charts in combine order (the first is the base); false,
    // with ErrorText saying why, when one failed. progress may be null.
    bool Combine(const std::vector<const ChartInfo*>& charts, StatusDialog* progress);
    const std::string& ErrorText() const { return errorText_; }
    // The new chart file after success; empty before.
    const std::string& GetResultPath() const { return resultPath_; }

    // ImageOwner: the new pictures belong to the new chart file.
    ChartFileInput* ChartFile() override;

private:
    // One source database and the merged one it became.
    struct mergeDBInfoMap {
        int chart = 0;
        int database = 0;             // index within that chart
        DBInformation* merged = nullptr;
        int mergedIndex = 0;
    };
    // The combined column of each source column id of one chart (-1: none).
    struct columnMap {
        std::vector<int> ids;
    };

    // The pictures of one source chart as its image table describes them, read from its file.
    struct sourceImageStore : ImageOwner {
        explicit sourceImageStore(ChartDocHeader* file);
        ChartFileInput* ChartFile() override;
        ChartDocHeader* file;
        ImageRefList images;
    };

    // The phases, each given the progress value at which it ends.
    bool CollectDatabases(int end);
    bool SelectColumns(int end);
    bool DecideRows(int end);
    bool AssembleChart(int end);

    bool OpenSourceFiles();
    void MergeDatabases(int chart, DBInfoList& read);
    // The map of a chart's database (index within the chart); null when there is none.
    const mergeDBInfoMap* FindDBInfoMap(int chart, int database) const;
    int MapImage(int chart, int number);
    // The new chart's number of a source picture, 0 when it could not be copied.
    int MappedImageOrNone(int chart, int number);

    // Columns
    void SelectChartColumns(int chart);
    Column* AddCombinedColumn(const Column& source, const std::string& key, int chart);
    // A column of the program's own (width 100, sort type 1), appended; its id.
    int AddProgramColumn(const char* tag, const char* title, bool visible);
    void AddDbNameColumn();
    void AddRowStatusColumn();

    // Rows
    void DecideChartRows(int chart, int begin, int end);
    void AddToBucket(MergeRowEntry entry);

    // Assembly (mergerassemble.cpp, mergercells.cpp)
    void WriteFonts();
    void ReadSourceImages();
    bool MakeCombinedRow(MergeRowBucket& bucket, int rowIndex);
    void LoadVersions(MergeRowBucket& bucket);
    int DecideStatus(const MergeRowBucket& bucket) const;
    int DecideRowImage(const MergeRowBucket& bucket);
    // False when the record could not be written into the new chart.
    bool CopyRecord(const MergeRowBucket& bucket, Row& row, int rowIndex);
    // Appends the cell of combined column c to the row; true when user data was appended.
    bool MakeCell(MergeRowBucket& bucket, int c, bool noDates, Row& row);
    void TakeCell(int chart, ChartCell& cell, const ChartCell* base);
    // The cell's fonts and picture renumbered for the new chart.
    void RemapCellContent(int chart, ChartCell& cell);
    int MapFont(int chart, int index) const;
    void SetProgress(int value);
    void RemoveNewFile();

    const MergeOptions options_;
    std::string errorText_;
    StatusDialog* progress_ = nullptr;
    std::unique_ptr<ChartDocHeader> newFile_;
    std::string resultPath_;
    int chartCount_ = 0;
    int databaseCount_ = 0;
    std::unique_ptr<DBGroup> group_;
    std::vector<mergeDBInfoMap> dbMaps_;
    DBInfoList databases_;
    bool addDbNameColumn_ = false;
    int dbNameColumn_ = -1;
    int rowStatusColumn_ = -1;
    ColumnList columns_;
    std::vector<columnMap> columnMaps_;
    int userColumnCounter_ = 0;
    std::vector<MergeRowBucket> buckets_;
    MergeBucketIndex bucketIndex_;
    int recordCount_ = 0;
    int recordsWritten_ = 0;
    bool recordErrorShown_ = false;
    int imageTotal_ = 0;
    int imagesCopied_ = 0;
    std::unique_ptr<ImageRefList> newImages_;
    std::vector<std::unique_ptr<sourceImageStore>> sourceImages_;
    // (source chart, source number) -> new number, -1 when it could not be copied.
    std::map<std::pair<int, int>, int> imageMaps_;
    std::vector<std::vector<int>> fontMaps_;
    std::vector<std::string> paths_;
    std::vector<ChartDocHeader*> files_;
    std::vector<std::unique_ptr<ChartDocHeader>> openedFiles_;
};
