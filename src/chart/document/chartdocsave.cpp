/*
 * Saves the chart to its document path, reverts it, and decides whether it may close. Commit picks
 * one of two routes: a quick save flushes the working copy in use, while a full save builds a new
 * chart file from the model and the old working copy, then adopts it. On either route PutInPlace
 * copies the flushed file over the document, and only then does SavedAs clear the changed state.
 * Rows left unread by a stopped load exist only as table entries in unloadedRows_:
 * AppendUnloadedRows puts them into the row table for a write, and CutUnloadedRows takes them out
 * again afterwards.
 */
#include "chart/document/chartdoc.h"

#include "chart/document/chartdocview.h"
#include "chart/document/safesave.h"
#include "chart/manager/gxdocmanager.h"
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
#include "records/files/filehelpers.h"
#include "records/waitcursor.h"

// Saving, reverting and closing.

namespace {

// Commit saves a working copy of version 224 in full and lets one of version 225 take the quick
// route.
constexpr std::int32_t kFirstQuickSaveVersion = 225;

// An absent table counts as empty, so loops over the result do not run.
int Capacity(const ChartDocHeader& header, int table)
{
    const StreamTable* t = header.Table(table);
    return t ? t->Capacity() : 0;
}

// The header's destructor still flushes and closes its streams, so the file is removed after the
// reset. The path is copied first because it goes away with the header.
void RemoveWorkingCopy(std::unique_ptr<ChartDocHeader>& header)
{
    if (!header)
        return;
    const std::string path = header->Path();
    header.reset();
    RemoveFile(path.c_str());
}

void ReportLostPictures(int lost)
{
    MessageBoxRequest box;
    box.owner = UserInterface().MainWindow();
    box.caption = "Save Chart";
    box.text = std::to_string(lost) + (lost == 1 ? " picture" : " pictures")
        + " of this chart could not be read from the working copy\nand " + (lost == 1 ? "is" : "are")
        + " missing from the saved chart.";
    box.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(box);
}

} // namespace

bool ChartDoc::Commit(bool force)
{
    // An unchanged chart counts as saved, and the views are not notified.
    if (!dirty_ && !force)
        return true;
    NotifyViews(kEventCommit);
    if (docPath_.empty()) {
        ReportError(kIdNotSavedYet);
        return false;
    }
    if (force || !header_ || header_->Version() < kFirstQuickSaveVersion)
        return SaveChartFull();
    return SaveChartQuick();
}

bool ChartDoc::SaveChartQuick()
{
    WaitCursor busy;
    if (!header_ || !header_->IsWorkingCopy())
        return true;
    // A working copy that missed a write lacks part of the chart: the whole chart is written
    // afresh from the model instead.
    if (header_->LostWrites())
        return SaveChartFull();
    saved_ = DateTime();
    // The dates go in before the flush, so that the file copied to the document carries them.
    WriteChartDates(*header_, &created_, &saved_, &third_);
    // The order matters: the unread rows must be in the table when it is flushed, and only a
    // flushed file may replace the document. A failed step stops the ones after it.
    const bool saved = AppendUnloadedRows() && header_->FlushChart(true) && PutInPlace(header_->Path());
    // This runs after a failed save too, since the append may have got part of the way.
    CutUnloadedRows();
    if (!saved) {
        ReportError(kIdWriteError);
        return false;
    }
    SavedAs();
    return true;
}

// The new file is built while header_ still names the old working copy, because records, pictures
// and unread rows are read from there. On failure the new file is deleted and the old working copy
// stays in use.
bool ChartDoc::SaveChartFull()
{
    WaitCursor busy;
    std::unique_ptr<ChartDocHeader> fresh;
    try {
        fresh = std::make_unique<ChartDocHeader>();
        if (writeFaults_)
            fresh->SetWriteFaults(writeFaults_);
    } catch (const XGrallixException& e) {
        ReportError(e.MessageId());
        return false;
    }
    const bool written = WriteFreshChart(*fresh) && fresh->FlushChart(true);
    if (!written || !PutInPlace(fresh->Path())) {
        RemoveWorkingCopy(fresh);
        ReportError(kIdWriteError);
        return false;
    }
    // The document now has the new contents, so the old working copy is no longer needed as a
    // source.
    RemoveWorkingCopy(header_);
    header_ = std::move(fresh);
    workingPath_ = header_->Path();
    // The rows carried over stay out of the new working copy's row table, as before.
    for (std::size_t k = 0; k < unloadedRows_.size(); ++k)
        unloadedRows_[k] = header_->Table(kRowTable)->Get(rows_.Count() + static_cast<int>(k));
    // Entries are offsets into one particular file, so the new file's had to be fetched before
    // this cut removes them from its table. With 10 loaded and 3 unread rows they stood at indexes
    // 10 to 12.
    CutUnloadedRows();
    SavedAs();
    return true;
}

// Every section of the document into a new chart file; false when any write failed.
bool ChartDoc::WriteFreshChart(ChartDocHeader& fresh)
{
    // This string comes from the old working copy. The optional must live until the document
    // section is written, because doc keeps only a pointer into its text.
    const std::optional<std::string> firstString = header_ ? ReadFirstString(*header_) : std::nullopt;
    DocumentSection doc;
    doc.firstString = firstString ? firstString->c_str() : nullptr;
    doc.title = GetChartTitle();
    doc.userColumnCounter = userColumnCounter_;
    doc.pageSetup = &page_;
    doc.created = &created_;
    doc.saved = &saved_;
    doc.third = &third_;
    // This is the number of table slots, empty ones included, because CopyRecords keeps each
    // record at its old index.
    doc.recordCount = header_ ? Capacity(*header_, kRecordTable) : 0;
    bool ok = WriteDocumentSection(fresh, doc);
    if (fonts_)
        ok = ::WriteFonts(fresh, *fonts_, true) && ok;
    // The call stands left of && so that a section is still written after an earlier one failed;
    // the other way round it would be skipped.
    ok = WriteDatabases(fresh, databases_, true) && ok;
    ok = WriteAllColumns(fresh, columns_) && ok;
    ok = WriteAllRows(fresh, rows_) && ok;
    ok = CopyUnloadedRows(fresh, rows_.Count()) && ok;
    ok = CopyRecords(fresh) && ok;
    ok = CopyImages(fresh) && ok;
    return ok;
}

// The rows a stopped load left in the file are carried into the new one after the loaded
// rows, so that saving a partial chart never drops them.
bool ChartDoc::CopyUnloadedRows(ChartDocHeader& fresh, int firstIndex)
{
    if (unloadedRows_.empty() || !header_)
        return true;
    const int count = static_cast<int>(unloadedRows_.size());
    if (!fresh.GrowTable(kRowTable, count))
        return false;
    // ReadRow finds a row by its table index, so the unread rows must stand in the old table while
    // they are copied. The index is the same in both files: with 10 loaded rows, k = 2 is row 12
    // in each.
    bool ok = AppendUnloadedRows();
    for (int k = 0; ok && k < count; ++k) {
        StoredRow stored = ReadRow(*header_, firstIndex + k);
        // An unread row that cannot be read fails the whole save, whereas a lost picture is only
        // reported.
        ok = stored.row && AppendRow(fresh, *stored.row, firstIndex + k) && ok;
    }
    CutUnloadedRows();
    return ok;
}

// The unread rows at the end of the working copy's row table, for the time of a save; false
// when the table could not take them.
bool ChartDoc::AppendUnloadedRows()
{
    if (unloadedRows_.empty() || !header_)
        return true;
    // They are in the table itself for the time of the save.
    header_->SetCarriedRows({});
    const int first = rows_.Count();
    // Anything past the loaded rows goes first, so that the unread ones start right behind them.
    // With 10 loaded and 3 unread rows, a table of 12 shrinks to 10 and then grows to 13.
    if (header_->Table(kRowTable)->Capacity() > first)
        header_->ShrinkTable(kRowTable, header_->Table(kRowTable)->Capacity() - first);
    StreamTable* table = header_->GrowTable(kRowTable, static_cast<int>(unloadedRows_.size()));
    const int wanted = first + static_cast<int>(unloadedRows_.size());
    if (!table || table->Capacity() != wanted)
        return false;
    for (std::size_t k = 0; k < unloadedRows_.size(); ++k)
        table->Set(unloadedRows_[k], first + static_cast<int>(k));
    return true;
}

// Brings the row table back to the loaded rows and hands the unread entries to the header as
// carried rows. It checks the capacity itself, so it may follow an append that failed or never
// ran.
void ChartDoc::CutUnloadedRows()
{
    StreamTable* table = header_ ? header_->Table(kRowTable) : nullptr;
    if (!unloadedRows_.empty() && table && table->Capacity() > rows_.Count())
        header_->ShrinkTable(kRowTable, table->Capacity() - rows_.Count());
    if (header_)
        header_->SetCarriedRows(unloadedRows_);
}

bool ChartDoc::CopyRecords(ChartDocHeader& fresh)
{
    if (!header_)
        return true;
    bool ok = true;
    const int count = Capacity(*header_, kRecordTable);
    for (int i = 0; i < count; ++i) {
        // Entry 0 is an empty slot. It is passed over without closing the gap, so the records
        // behind it keep their indexes.
        if (header_->Table(kRecordTable)->Get(i) == 0)
            continue;
        if (std::unique_ptr<TagDoc> record = ReadRecord(*header_, i))
            ok = WriteRecord(fresh, record.get(), i) && ok;
    }
    return ok;
}

bool ChartDoc::CopyImages(ChartDocHeader& fresh)
{
    if (!HasImages())
        return true;
    bool ok = NewImageTable(fresh, images_.Count());
    int lost = 0;
    // Pictures count from 1 and table entries from 0, so picture 3 goes to entry 2. A lost picture
    // does not shift the ones after it.
    for (int n = 1; n <= images_.Count(); ++n) {
        ImageReference* image = images_.GetImage(n);
        // A picture held in memory (its stored write may have failed) is written from there.
        const bool inMemory = image->IsLoaded();
        if (!inMemory && !image->LoadFromChartFile(header_.get())) {
            ++lost;
            continue;
        }
        ok = AppendImageData(fresh, *image) && ok;
        WriteImageEntry(fresh, *image, n - 1);
        // A picture loaded only for the copy is released at once, so that a save does not gather
        // them all in memory.
        if (!inMemory)
            image->Release();
        image->SetModified(false);
    }
    if (lost > 0)
        ReportLostPictures(lost);
    return ok;
}

// An untitled chart has no destination and yields false.
bool ChartDoc::PutInPlace(const std::string& from)
{
    return !docPath_.empty() && ReplaceWithBackup(from, docPath_);
}

void ChartDoc::SavedAs()
{
    SetTitle(docPath_.c_str());
    neverSaved_ = false;
    dirty_ = false;
}

void ChartDoc::DropHeader()
{
    RemoveWorkingCopy(header_);
    workingPath_.clear();
}

void ChartDoc::ResetModel()
{
    rows_.Flush();
    columns_.Clear();
    databases_.Clear();
    images_.Clear();
    chartTitle_.reset();
    titleGrowth_ = 0;
    userColumnCounter_ = 0;
    templateKey_.reset();
    templateKeyKnown_ = false;
    unloadedRows_.clear();
}

bool ChartDoc::Revert(bool clear)
{
    if (docPath_.empty() || !header_)
        return false;
    // From here the old state is gone: if Open fails, the model stays empty and there is no
    // working copy to return to.
    DropHeader();
    ResetModel();
    if (!clear && !Open(0, nullptr))
        return false;
    return true;
}

bool ChartDoc::Close()
{
    return true;
}

// An unchanged chart may close at once. For a changed one the messages only inform; the manager's
// FlushDocument gives the answer, and without a manager the chart may not close.
bool ChartDoc::CanClose()
{
    if (!dirty_)
        return true;
    NotifyViews(kEventCanClose);
    if (header_ && header_->Version() < kFirstQuickSaveVersion)
        ReportError(kIdOldFormatNotSaved);
    else if (docPath_.empty())
        ReportError(kIdNotSavedYet);
    return manager_ ? manager_->FlushDocument(*this) : false;
}
