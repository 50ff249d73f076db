/*
 * Makes a chart in two passes over the records. The constructor creates the file, AddRecord stores
 * each record with its pictures in it while the plan counts the tags, and Build then fixes the
 * columns and reads the records back one at a time to write their rows. A template has to be
 * applied before Build to shape the written columns. A null chartFile_ means that creation failed
 * or the file was detached, and the methods that need the file test for it. The destructor deletes
 * the file unless it was released or detached.
 */
#include "chart/builders/newchartbuilder.h"

#include "analysis/images/pendingimageitem.h"
#include "chart/builders/plannedcolumns.h"
#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/fonts/font.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "chart/templates/charttemplate.h"
#include "platform/gxapp.h"
#include "platform/xgrallixexception.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/images/imagereference.h"
#include "records/statusdialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

std::string IniPath()
{
    const gxApp* app = gxApp::Instance();
    return app ? app->IniPath() : std::string();
}

const char* ProgramDirectory()
{
    const gxApp* app = gxApp::Instance();
    return app ? app->ProgramDirectory() : nullptr;
}

// Pumps the waiting messages after each step so that the dialog can repaint while the build keeps
// the thread busy.
void ShowProgress(StatusDialog* progress, int value)
{
    if (!progress)
        return;
    progress->SetProgress(value);
    UserInterface().PumpWaitingMessages();
}

} // namespace

// A negative count becomes 0, so AddRecord then refuses every record. A null database list becomes
// an empty one, which lets the other methods dereference databases_ without a test.
NewChartBuilder::NewChartBuilder(int expectedRecords, std::unique_ptr<DBInfoList> databases)
    : expectedRecords_(std::max(0, expectedRecords)),
      databases_(databases ? std::move(databases) : std::make_unique<DBInfoList>())
{
    const std::string ini = IniPath();
    if (!ini.empty())
        truncation_ = TruncationSettings::FromProfile(ini);
    plan_.PlanFromDatabases(*databases_, ProgramDirectory());
    if (!CreateFile()) {
        chartFile_.reset();
        ownsFile_ = false;
    }
}

bool NewChartBuilder::CreateFile()
{
    try {
        chartFile_ = std::make_unique<ChartDocHeader>();
        DocumentSection section;
        section.title = "Untitled";
        section.recordCount = expectedRecords_;
        FontList fonts(true);
        PgData pageSetup;
        bool ok = WriteDocumentSection(*chartFile_, section);
        // The call stands to the left of && so that it runs even after an earlier write failed; ok
        // only gathers the results. The other writes in this class follow the same pattern.
        ok = ::WriteFonts(*chartFile_, fonts, true) && ok;
        // Whether the page setup went in place or at the end, a failed write is the flush's.
        ::WritePageSetup(*chartFile_, pageSetup);
        if (!ok || !chartFile_->FlushChart(true)) {
            RemoveChartFile();
            SetStatus(kStatusNoFile, "Couldn't create chart - Unhelpful error message");
            return false;
        }
        return true;
    } catch (const XGrallixException&) {
        RemoveChartFile();
        SetStatus(kStatusNoFile, "Couldn't create chart - Unhelpful error message");
    } catch (const std::exception&) {
        RemoveChartFile();
        SetStatus(kStatusNoFile, "Unknown error creating new chart file");
    }
    return false;
}

// The path is copied first because the reset destroys the object that holds it, and the streams
// are closed before the removal because Windows does not delete a file that is open in the usual
// way. The error_code form of remove reports a failure without throwing, which matters as the
// destructor calls this too.
void NewChartBuilder::RemoveChartFile()
{
    if (!chartFile_)
        return;
    const std::string path = chartFile_->Path();
    chartFile_->CloseStreams();
    chartFile_.reset();
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

NewChartBuilder::~NewChartBuilder()
{
    if (ownsFile_)
        RemoveChartFile();
}

ChartFileInput* NewChartBuilder::ChartFile()
{
    return chartFile_.get();
}

// The list is made for the first picture only. Without pictures images_ stays null, and Build
// hands that null to WriteImages.
ImageRefList& NewChartBuilder::Images()
{
    if (!images_)
        images_ = std::make_unique<ImageRefList>(this);
    return *images_;
}

ImageReference* NewChartBuilder::GetImage(int number) const
{
    return images_ ? images_->GetImage(number) : nullptr;
}

// A picture named by its file is loaded now; one an image step attached is taken over. Each
// goes into the chart file at once. A picture that cannot be loaded or stored is left out,
// its item keeps "not loaded", and the loss is counted.
bool NewChartBuilder::RegisterPictures(TagDoc& record)
{
    bool ok = true;
    for (const auto& item : record.Items()) {
        if (item->GetType() == TagItem::kTypeInt && item->GetInt() == TagItem::kImageNotLoaded) {
            auto image = std::make_unique<ImageReference>(this);
            const char* path = item->GetString();
            if (path && *path && image->LoadFromFile(path)) {
                ImageReference* added = Images().Add(std::move(image));
                // From here on the item carries the picture's number in the chart instead of a
                // file name; MakeRow later finds the picture by this number.
                item->SetInt(added->Number());
                ok = AppendImageData(*chartFile_, *added) && ok;
            } else {
                ++lostPictures_;
            }
            // The file name is dropped whether or not the picture loaded, so the stored record
            // does not keep it.
            item->SetString(nullptr);
        } else if (item->GetType() == TagItem::kTypeImage) {
            std::unique_ptr<ImageReference> image = TakePendingImage(*item);
            if (!image) {
                // A picture no one hands over cannot become the chart's.
                item->SetInt(TagItem::kImageNotLoaded);
                ++lostPictures_;
                continue;
            }
            ImageReference* added = Images().Add(std::move(image));
            item->SetInt(added->Number());
            ok = AppendImageData(*chartFile_, *added) && ok;
        }
    }
    return ok;
}

// Pictures are registered before the record is written because that step replaces file names by
// picture numbers, and the stored record must hold the numbers. The counter goes up even when a
// write failed, so the next record gets an index of its own. A picture that could not be loaded
// does not make the result false; it only shows in LostPictures().
bool NewChartBuilder::AddRecord(std::unique_ptr<TagDoc> record)
{
    if (!record || !chartFile_)
        return false;
    // The record table was created with expectedRecords_ entries, so further records are refused.
    if (recordCounter_ >= expectedRecords_)
        return false;
    const bool pictures = RegisterPictures(*record);
    plan_.CountRecord(*record);
    const bool written = WriteRecord(*chartFile_, record.get(), recordCounter_);
    ++recordCounter_;
    return pictures && written;
}

void NewChartBuilder::GetOccurringColumnLabels(std::vector<std::string>& labels) const
{
    plan_.GetOccurringTags(labels);
}

void NewChartBuilder::ApplyTemplate(const ChartTemplate* chartTemplate)
{
    if (!chartTemplate)
        return;
    const std::string& key = chartTemplate->GetDatabase();
    int databaseIndex = -1;
    // An empty key, or one starting with '%', skips the lookup and goes to the plan with index -1.
    // Any other key must be the code of a database in this chart, or the template is ignored. The
    // empty test comes first because front() needs a character.
    if (key.empty() || key.front() != '%') {
        databaseIndex = databases_->IndexOfCode(key.c_str());
        if (databaseIndex < 0)
            return;
    }
    plan_.ApplyTemplate(databaseIndex, TemplateChoices(*chartTemplate));
}

// The order matters: the layout is finalized before the column list is taken from it, and the tag
// matrix and designById_ must be ready before WriteRows, since MakeRow reads both for each cell.
bool NewChartBuilder::Build(StatusDialog* progress)
{
    if (!chartFile_)
        return false;
    int p = progress ? progress->GetProgress() : 0;
    plan_.FinalizeDefaultLayout();
    ShowProgress(progress, ++p);
    bool ok = WriteDatabases(*chartFile_, *databases_, false);
    ok = WriteImages(*chartFile_, images_.get()) && ok;
    ShowProgress(progress, ++p);
    int columnCount = 0;
    {
        // The block frees the column list before the rows are made; only its count is needed
        // later.
        ColumnList columns;
        AddPlannedColumns(plan_.BuildColumnList(), columns);
        columnCount = columns.Count();
        ok = WriteAllColumns(*chartFile_, columns) && ok;
    }
    ShowProgress(progress, ++p);
    plan_.BuildTagMatrix();
    // Column ids start at 1, so slot 0 stays null: 5 columns give a vector of 6.
    designById_.assign(static_cast<std::size_t>(columnCount) + 1, nullptr);
    for (int id = 1; id <= columnCount; ++id)
        designById_[static_cast<std::size_t>(id)] = plan_.FindById(id);
    ok = NewRowTable(*chartFile_, expectedRecords_) && ok;
    ShowProgress(progress, ++p);
    ok = WriteRows(columnCount, progress, p) && ok;
    return chartFile_->FlushChart(true) && ok;
}

bool NewChartBuilder::WriteRows(int columnCount, StatusDialog* progress, int start)
{
    bool ok = true;
    int rowIndex = 0;
    // i counts stored records and rowIndex counts rows written. If the second of three records
    // cannot be read, the rows get indexes 0 and 1 with record keys 1 and 3, and the row table
    // shrinks by one entry.
    for (int i = 0; i < expectedRecords_; ++i) {
        std::unique_ptr<TagDoc> record = ReadRecord(*chartFile_, i);
        if (!record)
            continue;
        std::unique_ptr<Row> row = MakeRow(*record, columnCount);
        row->SetRecordKey(i + 1);
        ok = AppendRow(*chartFile_, *row, rowIndex) && ok;
        ++rowIndex;
        // Spreads the rows over what is left of the scale: with start 4, row 50 of 200 shows 4 +
        // 50 * 96 / 200 = 28. The product is taken in 64 bits so that large charts do not overflow
        // it.
        if (progress && expectedRecords_ > 0)
            ShowProgress(progress, start + static_cast<int>(static_cast<long long>(rowIndex) *
                                                            (100 - start) / expectedRecords_));
    }
    // The rows that locators without a record did not give leave no empty entries behind.
    if (rowIndex < expectedRecords_)
        chartFile_->ShrinkTable(kRowTable, expectedRecords_ - rowIndex);
    return ok;
}

// The caller becomes the owner of the file. The move leaves chartFile_ null, so later calls of
// AddRecord and Build return false.
std::unique_ptr<ChartDocHeader> NewChartBuilder::DetachChartFile()
{
    ownsFile_ = false;
    return std::move(chartFile_);
}

std::filesystem::path NewChartBuilder::GetFileName() const
{
    return chartFile_ ? std::filesystem::path(chartFile_->Path()) : std::filesystem::path();
}
