// Assembling the combined chart: a new chart file with the base chart's document section and
// page setup, every chart's fonts, the merged databases, one row per bucket with its newest
// record, the copied pictures and the combined columns.
#include "chart/combine/merger.h"

#include "chart/file/chartdocheader.h"
#include "chart/fonts/font.h"
#include "chart/page/pgdata.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "platform/uiservices.h"
#include "platform/xgrallixexception.h"
#include "records/document/tagdoc.h"
#include "records/statusdialog.h"
#include "records/tablemessage.h"

#include <string>

namespace {

constexpr const char* kUnknownError = "Unknown error creating new chart file";

} // namespace

// This runs after DecideRows and SelectColumns: it needs the buckets, recordCount_ and imageTotal_
// of the first and the columns and column maps of the second. A writing step that fails clears ok
// but lets the others run, and the verdict falls after the flush. On failure errorText_ holds a
// message, the new file is removed and false comes back.
bool Merger::AssembleChart(int end)
{
    if (progress_)
        progress_->SetMessage("Assembling combined chart");
    const int begin = progress_ ? progress_->GetProgress() : 0;
    try {
        newFile_ = std::make_unique<ChartDocHeader>();
        ChartDocHeader& base = *files_[0];
        // The section takes bare pointers into these locals, so they have to live until
        // WriteDocumentSection has returned.
        const std::optional<std::string> firstString = ReadFirstString(base);
        const std::optional<std::string> title = ReadChartTitle(base);
        const std::unique_ptr<DateTime> created = ReadCreationDate(base);
        DocumentSection section;
        section.firstString = firstString ? firstString->c_str() : nullptr;
        section.title = title ? title->c_str() : nullptr;
        section.userColumnCounter = userColumnCounter_;
        section.created = created.get();
        // AddToBucket counted one record for each bucket that holds one, and CopyRecord refuses to
        // write past this number.
        section.recordCount = recordCount_;
        bool ok = WriteDocumentSection(*newFile_, section);
        // Fonts come before the rows because this call fills fontMaps_, which MapFont reads when
        // the cells are renumbered.
        WriteFonts();
        if (std::unique_ptr<PgData> page = ReadPageSetup(base))
            ::WritePageSetup(*newFile_, *page);
        ok = WriteDatabases(*newFile_, databases_, true) && ok;
        // MapImage copies a picture only while newImages_ and the source lists exist, so both are
        // set up before the first row is made.
        if (imageTotal_ > 0) {
            newImages_ = std::make_unique<ImageRefList>(this);
            ok = NewImageTable(*newFile_, imageTotal_) && ok;
            ReadSourceImages();
        }
        const int bucketCount = static_cast<int>(buckets_.size());
        ok = NewRowTable(*newFile_, bucketCount) && ok;
        for (int k = 0; k < bucketCount; ++k) {
            // The call stands before "&& ok" so that the row is still made after an earlier step
            // has failed.
            ok = MakeCombinedRow(buckets_[static_cast<std::size_t>(k)], k) && ok;
            // With begin 40, end 80 and 4 buckets the progress goes to 50, 60, 70 and 80.
            SetProgress(begin + (end - begin) * (k + 1) / bucketCount);
        }
        if (newImages_) {
            // A picture is copied when a row, cell or record first asks for it, so pictures nobody
            // asked for leave places unused. With 10 places and 6 pictures copied the count is cut
            // to 6.
            if (imagesCopied_ != imageTotal_)
                SetImageCount(*newFile_, imagesCopied_);
            ::WriteImages(*newFile_, newImages_.get());
        }
        // Columns are written after the rows because MakeCell and MakeCombinedRow raise their
        // occurrence counts while the rows are made.
        ok = WriteAllColumns(*newFile_, columns_) && ok;
        // A chart that did not reach the disk whole is no combined chart.
        if (!newFile_->FlushChart(false) || !ok) {
            errorText_ = kUnknownError;
            RemoveNewFile();
            return false;
        }
        // The path is taken while the header still exists; it is destroyed a few lines below.
        resultPath_ = newFile_->Path();
        newImages_.reset();
        newFile_->CloseStreams();
        newFile_.reset();
        return true;
    } catch (const XGrallixException& exception) {
        GetExceptionMessageText(exception, errorText_);
        if (errorText_.empty())
            errorText_ = kUnknownError;
    } catch (const std::exception&) {
        errorText_ = kUnknownError;
    }
    RemoveNewFile();
    return false;
}

// Builds one font list for the new chart and, for each source chart, a map from its font index to
// the index in that list.
void Merger::WriteFonts()
{
    FontList fonts(false);
    fontMaps_.assign(static_cast<std::size_t>(chartCount_), {});
    for (int i = 0; i < chartCount_; ++i) {
        FontList read(false);
        ReadFonts(*files_[i], read);
        std::vector<int>& map = fontMaps_[static_cast<std::size_t>(i)];
        for (int f = 0; f < read.Count(); ++f) {
            // A font without data also pushes an entry; skipping it would shift the later indices
            // of this chart's map.
            const LOGFONT* font = read.GetFont(f)->Get();
            map.push_back(font ? fonts.FindOrAdd(font, true) : FontList::kNormalDefault);
        }
    }
    ::WriteFonts(*newFile_, fonts, true);
}

// Loads the bucket's cells, settles status, picture, record and cells in that order, then appends
// the row. The bucket's rows and cells are released at the end, so that just one bucket's content
// is held at a time.
bool Merger::MakeCombinedRow(MergeRowBucket& bucket, int rowIndex)
{
    LoadVersions(bucket);
    // True only if the option is set and no version has a date. Such versions stand in the order
    // the charts were read, and MakeCell then treats the last one as the latest.
    bool noDates = options_.detectUpdatesNoDates;
    for (const MergeRowEntry& version : bucket.entries)
        noDates = noDates && !version.date;
    const MergeRowEntry& newest = bucket.Newest();
    auto row = std::make_unique<Row>();
    if (newest.sourceRow)
        row->CopyHeaderFrom(newest.sourceRow.get());
    row->SetVisible(true);
    // The source row's own status survives if all change types are kept, or if the key chart's are
    // kept and the newest version comes from chart 0.
    if (!(options_.keepAllChangeTypes || (options_.keepKeyChangeTypes && newest.chart == 0)))
        row->SetStatus(DecideStatus(bucket));
    row->SetImageNumber(DecideRowImage(bucket));
    bool ok = CopyRecord(bucket, *row, rowIndex);
    bool appended = false;
    // MakeCell is called before the || is evaluated; the other way round, the columns after the
    // first appended one would get no cell.
    for (int c = 0; c < columns_.Count(); ++c)
        appended = MakeCell(bucket, c, noDates, *row) || appended;
    // A status of updated or added is left alone, since it says more than a change in user text.
    if (appended && row->GetStatus() == kStatusUnchanged)
        row->SetStatus(kStatusUserDataChanged);
    // The status text is written after the cells because MakeCell can still turn the row into an
    // updated one.
    if (rowStatusColumn_ >= 0) {
        if (ChartCell* cell = row->GetCell(rowStatusColumn_); cell && !cell->IsImageCell()) {
            CellEntry* first = cell->GetEntry(0);
            if (!first)
                first = cell->AddEntry("", FontList::kNormalDefault);
            first->SetText(row->GetStatusText());
            columns_.GetColumn(rowStatusColumn_)->IncrementOccurrences();
        }
    }
    // A user row keeps the "no database" of its own header rather than naming database 0.
    if (newest.database >= 0)
        row->SetDatabaseIndex(newest.database);
    ok = AppendRow(*newFile_, *row, rowIndex) && ok;
    for (MergeRowEntry& version : bucket.entries) {
        version.cells.clear();
        version.sourceRow.reset();
    }
    return ok;
}

// Fills version.cells so that its index is the combined column id. With the map {0, 3, -1} the
// second source cell goes to place 3 and the third is dropped. A row that cannot be read keeps
// null cells and no source row.
void Merger::LoadVersions(MergeRowBucket& bucket)
{
    for (MergeRowEntry& version : bucket.entries) {
        version.cells.clear();
        version.cells.resize(static_cast<std::size_t>(columns_.Count()));
        StoredRow stored = ReadRow(*files_[version.chart], version.row);
        if (!stored.row)
            continue;
        version.sourceRow = std::move(stored.row);
        ChartCellList* list = version.sourceRow->GetCells();
        const std::vector<int>& map = columnMaps_[static_cast<std::size_t>(version.chart)].ids;
        // The front cell is removed each time, so p, not the list index, tells the cell's original
        // position.
        for (int p = 0; list->Count() > 0; ++p) {
            std::unique_ptr<ChartCell> cell = list->RemoveCell(list->GetCell(0), 0);
            if (!cell || p >= static_cast<int>(map.size()) || map[static_cast<std::size_t>(p)] < 0)
                continue;
            std::unique_ptr<ChartCell>& place = version.cells[static_cast<std::size_t>(map[static_cast<std::size_t>(p)])];
            // Two source columns that unify into one never put an empty cell over a full one.
            if (!place || (!place->HasContent() && cell->HasContent()))
                place = std::move(cell);
        }
    }
}

// A record whose newest version is in chart 0 is unchanged, or not in results if it stands alone
// and the option asks for it. If the newest is from another chart, the record is updated when
// chart 0 has an older version and added when it has none.
int Merger::DecideStatus(const MergeRowBucket& bucket) const
{
    const MergeRowEntry& newest = bucket.Newest();
    const bool single = bucket.entries.size() == 1;
    if (newest.chart == 0)
        return options_.markNotInResults && single ? kStatusNotInResults : kStatusUnchanged;
    for (const MergeRowEntry& version : bucket.entries)
        if (version.chart == 0 && !single)
            return kStatusUpdated;
    return kStatusAdded;
}

int Merger::DecideRowImage(const MergeRowBucket& bucket)
{
    const MergeRowEntry& newest = bucket.Newest();
    int image = MappedImageOrNone(newest.chart, newest.imageNumber);
    // The newest version was tried above, so the search starts at 1. A picture that could not be
    // copied counts as 0 too and lets an older version step in.
    for (std::size_t n = 1; image == 0 && options_.takeAnyRowImage && n < bucket.entries.size(); ++n) {
        const MergeRowEntry& older = bucket.entries[n];
        if (older.HasImage())
            image = MappedImageOrNone(older.chart, older.imageNumber);
    }
    return image;
}

// A user row or an unreadable record returns true and leaves the row without a record; false means
// there was no room or the write failed.
bool Merger::CopyRecord(const MergeRowBucket& bucket, Row& row, int rowIndex)
{
    // The copied header may carry the record key of the source chart, which would name a wrong
    // record here, so it is cleared before the early returns.
    row.SetRecordKey(0);
    const MergeRowEntry& newest = bucket.Newest();
    if (!newest.HasRecord())
        return true;
    std::unique_ptr<TagDoc> record = ReadRecord(*files_[newest.chart], newest.recordKey - 1);
    if (!record) {
        // One message is enough; the flag keeps later unreadable records quiet.
        if (!recordErrorShown_) {
            recordErrorShown_ = true;
            MessageBoxRequest box;
            box.caption = "Error during Combine";
            box.text = "While reading tagdoc for row " + std::to_string(rowIndex) +
                       "\r\nthe document could not be loaded.\r\nSource chart is in position " +
                       std::to_string(newest.chart) + "\r\nSource doc is at index " +
                       std::to_string(newest.recordKey);
            UserInterface().ShowMessageBox(box);
        }
        return true;
    }
    const int chart = newest.chart;
    // Picture numbers in the record become those of the new chart. MapImage remembers its results,
    // so a picture shared with a cell is copied once; one that cannot be copied becomes -1.
    record->RemapIntItems([this, chart](int number) { return MapImage(chart, number); });
    record->SetDatabaseIndex(newest.database);
    if (recordsWritten_ >= recordCount_ || !WriteRecord(*newFile_, record.get(), recordsWritten_))
        return false;
    // Keys are one higher than the index in the record table: the record written at index 0 gets
    // key 1, and 0 stays free for "no record".
    row.SetRecordKey(++recordsWritten_);
    return true;
}
