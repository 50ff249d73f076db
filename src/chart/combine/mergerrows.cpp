// Deciding the rows of the combined chart: every visible source row goes into the bucket of
// its record (the versions of one record, newest first) or into a bucket of its own.
#include "chart/combine/merger.h"

#include "chart/file/chartdocheader.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/statusdialog.h"
#include "records/text/safecompare.h"
#include "records/text/stringeditor.h"

namespace {

// Records of this database are matched by their titles when they have no accession number.
constexpr const char* kTitleMatchedDatabase = "IPUR";

int ImageCount(ChartDocHeader& file)
{
    const StreamTable* table = file.Table(kImageTable);
    return table ? table->Capacity() : 0;
}

} // namespace

bool Merger::DecideRows(int end)
{
    if (progress_)
        progress_->SetMessage("Determining which rows and records to copy");
    const int begin = progress_ ? progress_->GetProgress() : 0;
    recordCount_ = 0;
    imageTotal_ = 0;
    for (int i = 0; i < chartCount_; ++i) {
        DecideChartRows(i, begin + (end - begin) * i / chartCount_,
                        begin + (end - begin) * (i + 1) / chartCount_);
        // Every chart's pictures are counted, whatever the options: the newest version of a
        // record may come from any chart and bring its pictures with it.
        imageTotal_ += ImageCount(*files_[i]);
    }
    if (buckets_.empty()) {
        errorText_.clear();
        return false;
    }
    return true;
}

void Merger::DecideChartRows(int chart, int begin, int end)
{
    ChartDocHeader& file = *files_[chart];
    const int rows = GetRowCount(file);
    for (int j = 0; j < rows; ++j) {
        if (rows > 0)
            SetProgress(begin + (end - begin) * (j + 1) / rows);
        StoredRow stored = ReadRow(file, j);
        if (!stored.row || !stored.row->IsVisible())
            continue;
        const Row& row = *stored.row;
        MergeRowEntry entry;
        entry.chart = chart;
        entry.row = j;
        entry.recordKey = row.GetRecordKey();
        entry.imageNumber = row.GetImageNumber();
        if (entry.HasRecord()) {
            const mergeDBInfoMap* map = FindDBInfoMap(chart, row.GetDatabaseIndex());
            if (!map)
                continue;
            entry.database = map->mergedIndex;
            std::unique_ptr<TagDoc> record = ReadRecord(file, entry.recordKey - 1);
            if (record) {
                if (SafeStricmp(map->merged->GetDBCode(), kTitleMatchedDatabase) == 0) {
                    const TagItem* title = record->FindItem("TI");
                    if (title && title->GetType() == TagItem::kTypeString && title->GetString())
                        entry.titleKey = title->GetString();
                }
                entry.accession = record->GetAccession();
                StringEditor(entry.accession).TrimLeft(" 0");
                if (record->GetDate())
                    entry.date = std::make_unique<DateTime>(*record->GetDate());
            }
        }
        AddToBucket(std::move(entry));
    }
}

void Merger::AddToBucket(MergeRowEntry entry)
{
    const bool keyed = entry.HasRecord() && (!entry.accession.empty() || entry.titleKey);
    if (keyed) {
        const int found = bucketIndex_.Find(entry);
        if (found >= 0) {
            MergeRowBucket& bucket = buckets_[static_cast<std::size_t>(found)];
            bucketIndex_.Remove(found, bucket.Newest());
            bucket.Insert(std::move(entry));
            bucketIndex_.Add(found, bucket.Newest());
            return;
        }
    }
    // A record that no key identifies still needs its own place in the record table.
    if (entry.HasRecord())
        ++recordCount_;
    MergeRowBucket bucket;
    bucket.entries.push_back(std::move(entry));
    buckets_.push_back(std::move(bucket));
    if (keyed)
        bucketIndex_.Add(static_cast<int>(buckets_.size()) - 1, buckets_.back().Newest());
}
