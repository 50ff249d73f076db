#include "chart/document/chartdoc.h"

#include "chart/file/chartfilenames.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/rowsection.h"
#include "platform/uiservices.h"
#include "platform/xgrallixexception.h"
#include "records/groups/dbgroup.h"
#include "records/statusdialog.h"
#include "records/waitcursor.h"

#include <filesystem>
#include <string>
#include <vector>

// Opening a chart and loading its sections into the document.

namespace {

constexpr const char* kRecoveredText = "[Recovered]";
constexpr int kRecoveredColumnWidth = 100;
constexpr std::size_t kMaxPathLength = 260;

bool HasAnyEntry(const StreamTable* table)
{
    if (!table)
        return false;
    for (std::int32_t entry : table->Entries())
        if (entry != 0)
            return true;
    return false;
}

std::string DamagedRowsText(int first, int count)
{
    std::string text;
    if (count == 1)
        text = "There was a problem reading row #" + std::to_string(first) + "\nfrom the chart file.";
    else
        text = "There was a problem reading " + std::to_string(count) + " rows\nfrom the chart file, starting at row "
            + std::to_string(first) + ".";
    return text
        + "\n\nOne or more cells were not read.  Recovered cells\nnow contain the text \"[Recovered]\".\n\n"
          "We recommend that you save this chart to a new name\nusing the Save As command.";
}

std::string DamagedColumnsText(int first, int count)
{
    std::string text;
    if (count == 1)
        text = "There was a problem reading column #" + std::to_string(first) + "\nfrom the chart file.";
    else
        text = "There was a problem reading " + std::to_string(count) + " columns\nfrom the chart file, starting at column "
            + std::to_string(first) + ".";
    return text
        + "\n\nA recovered column is now titled \"[Recovered]\".\n\n"
          "We recommend that you save this chart to a new name\nusing the Save As command.";
}

void ShowDamage(const char* caption, const std::string& text)
{
    MessageBoxRequest box;
    box.owner = UserInterface().MainWindow();
    box.caption = caption;
    box.text = text;
    box.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(box);
}

// The smallest column id (the position of a column's cell in every row) that no column has:
// the one a column that could not be read had.
int FreeColumnId(const std::vector<int>& ids)
{
    std::vector<bool> used(ids.size() + 1, false);
    for (int id : ids)
        if (id >= 0 && id < static_cast<int>(used.size()))
            used[static_cast<std::size_t>(id)] = true;
    int id = 0;
    while (used[static_cast<std::size_t>(id)])
        ++id;
    return id;
}

} // namespace

bool ChartDoc::Open(int /*mode*/, const char* path)
{
    WaitCursor busy;
    if (!fonts_)
        fonts_ = std::make_unique<FontList>(IsTempChartName(docPath_.c_str()));
    if (path)
        SetDocPath(path);
    std::string openPath = docPath_;
    if (openPath.empty() && header_)
        openPath = header_->Path();
    if (openPath.empty())
        return false;
    if (!header_) {
        try {
            header_ = std::make_unique<ChartDocHeader>(openPath.c_str());
            if (writeFaults_)
                header_->SetWriteFaults(writeFaults_);
        } catch (const XGrallixException& e) {
            header_.reset();
            ReportError(e.MessageId());
            return false;
        } catch (const std::exception&) {
            header_.reset();
            ReportError(kIdUnhandled);
            return false;
        }
        // A chart opened from a working copy stays untitled: its first save asks for a name.
        if (IsTempChartName(docPath_.c_str()))
            SetDocPath(nullptr);
    }
    const int error = header_->IsOldVersion() ? kIdTooOld : LoadChartFile();
    if (error != 0) {
        // A working copy left by an earlier run that was opened in place stays for recovery.
        if (header_->Path() == openPath)
            header_.reset();
        else
            DropHeader();
        ReportError(error);
        return false;
    }
    if (header_->IsWorkingCopy()) {
        header_->FlushChart(true);
        workingPath_ = header_->Path();
    }
    return true;
}

int ChartDoc::LoadChartFile()
{
    WaitCursor busy;
    if (!header_)
        return kIdReadError;
    databases_.Clear();
    if (!ReadDatabases(*header_, databases_))
        return kIdMissingVital;
    ReadDocumentSection();
    const bool fontsMade = ReadFontSection();
    DamagedRows damagedColumns;
    if (const int error = ReadColumnSection(damagedColumns))
        return error;
    images_.Clear();
    ReadImages(*header_, images_);
    DamagedRows damaged;
    if (const int error = ReadRowSection(damaged))
        return error;
    if (damagedColumns.count > 0)
        ShowDamage("Damaged Chart Columns Recovered", DamagedColumnsText(damagedColumns.first, damagedColumns.count));
    if (damaged.count > 0)
        ShowDamage("Damaged Chart Rows Recovered", DamagedRowsText(damaged.first, damaged.count));
    FinishLoad(fontsMade);
    // What was recovered differs from the chart file: the chart is changed.
    if (damaged.count > 0 || damagedColumns.count > 0)
        dirty_ = true;
    return 0;
}

void ChartDoc::ReadDocumentSection()
{
    chartTitle_ = ReadChartTitle(*header_);
    userColumnCounter_ = ReadUserColumnCounter(*header_).value_or(0);
    if (std::unique_ptr<PgData> page = ReadPageSetup(*header_)) {
        page_ = *page;
        colors_->DeriveMode();
    }
    ChartDates dates = ReadChartDates(*header_);
    if (dates.created)
        created_ = *dates.created;
    if (dates.saved)
        saved_ = *dates.saved;
    if (dates.third)
        third_ = *dates.third;
}

// True when the file had no font table and the default fonts were written as a new one.
bool ChartDoc::ReadFontSection()
{
    if (header_->Table(kFontTable)) {
        ReadFonts(*header_, *fonts_);
        return false;
    }
    ::WriteFonts(*header_, *fonts_, true);
    return true;
}

int ChartDoc::ReadColumnSection(DamagedRows& damaged)
{
    if (!header_->Table(kColumnTable))
        return kIdMissingVital;
    columns_.Clear();
    std::vector<int> entries;
    ReadColumns(*header_, columns_, &entries);
    // A column whose entry could not be read is recovered in its place, titled "[Recovered]",
    // with an id no other column has, and written back; only empty entries are closed up.
    const StreamTable& table = *header_->Table(kColumnTable);
    std::vector<int> ids;
    for (int i = 0; i < columns_.Count(); ++i)
        ids.push_back(columns_.GetColumn(i)->GetColumnId());
    std::vector<std::unique_ptr<Column>> read = columns_.TakeAll();
    std::vector<int> kept;
    std::vector<int> recovered;
    std::size_t next = 0;
    for (int entry = 0; entry < table.Capacity(); ++entry) {
        if (next < entries.size() && entries[next] == entry) {
            kept.push_back(entry);
            columns_.AddColumn(std::move(read[next++]));
            continue;
        }
        if (table.Get(entry) == 0)
            continue;
        const int id = FreeColumnId(ids);
        ids.push_back(id);
        auto column = std::make_unique<Column>();
        column->SetTag("");
        column->SetTitle(kRecoveredText);
        column->SetWidth(kRecoveredColumnWidth);
        column->SetColumnId(id);
        column->SetVisible(true);
        column->SetGrowth(Column::kGrowthAppendAnew);
        recovered.push_back(columns_.Count());
        columns_.AddColumn(std::move(column));
        kept.push_back(entry);
        if (damaged.count++ == 0)
            damaged.first = entry + 1;
    }
    // In a chart of several databases a column whose tag names one (%DB/TAG) belongs to it.
    if (databases_.Count() >= 2) {
        for (int i = 0; i < columns_.Count(); ++i) {
            Column* column = columns_.GetColumn(i);
            std::string code;
            if (column->GetTag() && DBGroup::GetTagDatabase(column->GetTag(), code))
                column->SetDatabase(databases_.FindByCode(code.c_str()));
        }
    }
    if (userColumnCounter_ == 0) {
        for (int i = 0; i < columns_.Count(); ++i) {
            const char* tag = columns_.GetColumn(i)->GetTag();
            if (tag && tag[0] == '^')
                ++userColumnCounter_;
        }
    }
    // Closed up like the row table: a column's list position is its entry, so that a column
    // after an empty entry is neither written over another nor cut off.
    if (header_->Table(kColumnTable)->Capacity() != columns_.Count())
        CompactTable(kColumnTable, kept);
    for (int position : recovered) {
        Column* column = columns_.GetColumn(position);
        ::WriteColumn(*header_, *column, position);
        column->SetModified(false);
    }
    if (!recovered.empty())
        header_->FlushChart(true);
    return 0;
}

int ChartDoc::ReadRowSection(DamagedRows& damaged)
{
    const StreamTable* table = header_->Table(kRowTable);
    if (!table)
        return HasAnyEntry(header_->Table(kRecordTable)) ? kIdMissingRows : kIdMissingVital;
    rows_.Flush();
    unloadedRows_.clear();
    const int capacity = table->Capacity();
    StatusDialog progress(UserInterface().MainWindow(), nullptr, true, "File Retrieval",
                          "Grallix file is being loaded...", "Loaded %ld%% of the chart.",
                          "Only %ld%% of the chart file has been loaded.\nStopping the load will result in a "
                          "partial chart.\n\nAre you sure you want to stop?",
                          true);
    progress.Create();
    progress.SetRange(capacity);
    std::vector<int> loadedEntries; // the row-table entry of each row, by list position
    std::vector<int> mended;        // list positions of rows to write back
    for (int entry = 0; entry < capacity; ++entry) {
        if (header_->Table(kRowTable)->Get(entry) == 0)
            continue;
        if (ReadStoredRow(entry, damaged)) {
            loadedEntries.push_back(entry);
            if (rows_.GetRow(rows_.Count() - 1)->IsModified())
                mended.push_back(rows_.Count() - 1);
        }
        progress.SetProgress(entry + 1);
        UserInterface().PumpWaitingMessages();
        if (progress.cancelled) {
            for (int later = entry + 1; later < capacity; ++later)
                if (const std::int32_t offset = header_->Table(kRowTable)->Get(later))
                    unloadedRows_.push_back(offset);
            break;
        }
    }
    // Holes in the row table, and the rows a stopped load left, are closed up: a row's list
    // position is its entry, and later writes by position never land on another row.
    if (static_cast<int>(loadedEntries.size()) != capacity)
        CompactTable(kRowTable, loadedEntries);
    // The file keeps listing the unread rows after the loaded ones.
    header_->SetCarriedRows(unloadedRows_);
    for (int position : mended) {
        Row* row = rows_.GetRow(position);
        WriteRow(row, position);
        row->SetModified(false);
    }
    if (!mended.empty())
        header_->FlushChart(true);
    return 0;
}

// Reads the row of a row-table entry into a new row at the end of the list; a row that was
// only read in part gets "[Recovered]" cells for the cells it lacks. False when the entry
// holds no row that can be reached.
bool ChartDoc::ReadStoredRow(int entry, DamagedRows& damaged)
{
    StoredRow stored = ReadRow(*header_, entry);
    // An entry that names no readable row (it lies outside the file, or its bytes are not a
    // row) still stands for a row of the chart: it is recovered with every cell.
    if (!stored.row) {
        stored.row = std::make_unique<Row>();
        stored.complete = false;
    }
    Row* row = AddRow(std::move(stored.row));
    bool padded = !stored.complete;
    while (row->GetCellCount() < columns_.Count()) {
        row->AddTextCell(kRecoveredText);
        padded = true;
    }
    if (padded) {
        row->SetModified(true);
        if (damaged.count++ == 0)
            damaged.first = entry + 1;
    }
    row->SetDatabase(DatabaseFor(databases_, *row));
    row->AttachColumns(this, &columns_);
    return true;
}

void ChartDoc::CompactTable(int table, const std::vector<int>& entries)
{
    const StreamTable old = *header_->Table(table);
    StreamTable* fresh = header_->NewTable(table, static_cast<int>(entries.size()));
    if (!fresh)
        return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        fresh->Set(old.Get(entries[i]), static_cast<int>(i));
}

void ChartDoc::FinishLoad(bool fontsMade)
{
    bool untitled = docPath_.empty();
    if (!untitled) {
        std::error_code ec;
        const std::string absolute = std::filesystem::absolute(docPath_, ec).string();
        if (!ec && absolute.size() <= kMaxPathLength)
            SetDocPath(absolute.c_str());
        else
            SetTitle(docPath_.c_str());
        neverSaved_ = false;
    } else {
        neverSaved_ = true;
    }
    dirty_ = fontsMade || untitled;
}
