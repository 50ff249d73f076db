#pragma once
// The chart document: one open chart. ChartDoc owns the chart's rows, columns, fonts,
// database definitions, pictures, page setup, colour scheme, dates and title, and the open
// chart file (ChartDocHeader) whose working copy mirrors every change at once. Views
// (ChartDocView) show it, exporters walk it (Accept), the document manager (GxDocManager)
// opens, saves and closes it.
//
// Module files: chartdoc.cpp (members, names, model and queries), chartdocsections.cpp (the
// section writers on the document's own objects), chartdoctemplates.cpp (making and applying
// templates), chartdocload.cpp (Open and LoadChartFile), chartdocsave.cpp (Commit, the quick
// and the full save, Revert, CanClose), chartdocview.h (view notifications), chartinfo.h
// (the summary the combine dialog lists), safesave.h (putting a saved file in place).
//
// Saving never leaves the user without a complete chart at the document path: the new
// content is written beside it, flushed, checked and only then renamed over it, and the
// ".BAK" backup is the previous file's own bytes, linked or copied before the rename.

#include "chart/colors/chartcolorscheme.h"
#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/fonts/font.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbinfolist.h"
#include "records/images/imageowner.h"
#include "records/images/imagereflist.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartDocView;
class ChartTemplate;
class ChartVisitor;
class GxDocManager;
struct ChartInfo;
struct TemplateColumn;

class ChartDoc : public ChartModelHost, public ImageOwner {
public:
    // The message ids of the document's failures, shown through the document manager.
    static constexpr int kIdReadError = 32506;
    static constexpr int kIdWriteError = 32507;
    static constexpr int kIdNotSavedYet = 31518;
    static constexpr int kIdOldFormatNotSaved = 31522;
    static constexpr int kIdUnhandled = 31532;
    static constexpr int kIdTooOld = 31536;
    static constexpr int kIdMissingVital = 31541;
    static constexpr int kIdMissingRows = 31542;

    // An empty, dirty, never-saved document; failures go to manager (may be null: they are
    // then only kept as LastError). Raises XGrallixException 37730 when a part cannot be made.
    explicit ChartDoc(GxDocManager* manager = nullptr);
    // Views close (106); the chart file's tables are written; the working copy is deleted.
    ~ChartDoc() override;
    ChartDoc(const ChartDoc&) = delete;
    ChartDoc& operator=(const ChartDoc&) = delete;

    // --- Document: path, window title, dirty flag, views
    const std::string& GetDocPath() const { return docPath_; }
    bool SetDocPath(const char* path);
    const std::string& GetTitle() const { return title_; }
    void SetTitle(const char* title);
    bool IsDirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }
    bool IsNeverSaved() const { return neverSaved_; }
    void AttachView(ChartDocView* view);
    void DetachView(ChartDocView* view);
    void NotifyViews(int event, long value = 0);
    GxDocManager* GetDocManager() const { return manager_; }
    // The message id of the last failure (also handed to the document manager); 0 for none.
    int LastError() const { return lastError_; }

    // --- Open, load, save, close (chartdocload.cpp, chartdocsave.cpp)
    bool Open(int mode, const char* path);
    int LoadChartFile();
    bool Commit(bool force);
    bool SaveChartQuick();
    bool SaveChartFull();
    bool Revert(bool clear);
    bool Close();
    bool CanClose();
    // True while rows of the chart file were left unread by a stopped load.
    bool IsPartiallyLoaded() const { return !unloadedRows_.empty(); }

    // --- Title and names
    const char* GetChartTitle() const { return chartTitle_ ? chartTitle_->c_str() : nullptr; }
    void SetChartTitle(const char* title);
    // Forms: 0 the DBCODEs joined, 1 the DBNAMEs joined, 2 "Combined", 3 as the title
    // preference says. Nothing when the chart has no database.
    std::optional<std::string> GetDatabaseNames(const char* separator, int form) const;
    const char* GetSingleDBCode() const;
    const char* GetSinglePubCode() const;
    // Worked out once, also when there is none.
    const char* GetTemplateKey();
    std::unique_ptr<ChartInfo> GetChartSummary() const;

    // --- Model
    Row* AddRow(std::unique_ptr<Row> row = nullptr);
    Row* InsertRowAfter(Row* after);
    Column* AddColumn(std::unique_ptr<Column> column = nullptr);
    // A new user column, not yet in the list, with a tag that no column of the chart has.
    std::unique_ptr<Column> NewUserColumn(bool storeCounter);
    void DeleteUserColumn(Column* column);
    void AdjustUserColumnCount(int delta);
    int GetUserColumnCounter() const { return userColumnCounter_; }
    DBInformation* GetDatabase(int index) const { return databases_.GetAt(index); }
    bool HasImages() const { return images_.Count() > 0; }
    bool AnyImageCells() const;
    bool AnyRowImages() const;
    ChartColorScheme* GetColorScheme() const { return colors_.get(); }
    const DateTime& GetCreationDate() const { return created_; }
    const DateTime& GetSaveDate() const { return saved_; }
    int GetSubColumnWidth(int columnIndex, int subColumnIndex) const;
    void Accept(ChartVisitor& visitor);

    RowList& GetRows() { return rows_; }
    ColumnList& GetColumns() { return columns_; }
    FontList* GetFonts() { return fonts_.get(); }
    DBInfoList& GetDatabases() { return databases_; }
    ImageRefList& GetImages() { return images_; }
    ChartDocHeader* GetChartFile() const { return header_.get(); }
    const std::string& GetWorkingPath() const { return workingPath_; }

    // --- Templates (chartdoctemplates.cpp)
    void MakeTemplate(ChartTemplate& chartTemplate, bool allColumns);
    void ApplyTemplate(ChartTemplate& chartTemplate);
    bool TemplateAddsColumns(const ChartTemplate& chartTemplate) const;

    // --- Section writers on the document's objects (chartdocsections.cpp); none flushes.
    void WriteColumns(bool all);
    void WriteColumn(Column* column, int index);
    void WriteRows(bool all);
    void WriteRowHeaders(bool all);
    void WriteRowAt(int index);
    void WriteRow(Row* row, int index);
    void WriteRowHeader(Row* row, int index);
    void WriteFonts();
    void WriteImages();
    // Ends a change: the tables written, the streams reopened. False when a write failed: the
    // user is told at once (the first failure of a run of them), the document stays changed,
    // and the next save writes a fresh file from the model.
    bool FlushChart();
    // The seam for the chart file's writes (tests): given to the open chart file and to every
    // file a save makes.
    void SetWriteFaults(std::shared_ptr<ChartWriteFaults> faults);

    // --- ChartModelHost
    ImageReference* GetImage(int number) override;
    std::unique_ptr<TagDoc> GetRowRecord(const Row& row) override;
    PgData* GetPageSetup() override { return &page_; }
    void WritePageSetup() override;
    void SetDocumentModified() override { dirty_ = true; }
    // --- ImageOwner
    ChartFileInput* ChartFile() override { return header_.get(); }

private:
    struct DamagedRows {
        int first = 0;
        int count = 0;
    };
    void ReportError(int id);
    void ReportWriteFailure() const;
    void ReadDocumentSection();
    bool ReadFontSection();
    int ReadColumnSection(DamagedRows& damaged);
    int ReadRowSection(DamagedRows& damaged);
    bool ReadStoredRow(int entry, DamagedRows& damaged);
    // The table holding only these entries of it, in this order.
    void CompactTable(int table, const std::vector<int>& entries);
    void FinishLoad(bool fontsMade);
    void DropHeader();
    void ResetModel();
    bool WriteFreshChart(ChartDocHeader& fresh);
    bool CopyRecords(ChartDocHeader& fresh);
    bool CopyImages(ChartDocHeader& fresh);
    bool CopyUnloadedRows(ChartDocHeader& fresh, int firstIndex);
    bool AppendUnloadedRows();
    void CutUnloadedRows();
    bool PutInPlace(const std::string& from);
    void SavedAs();
    bool AskToSave();
    int AddTemplateUserColumns(ChartTemplate& chartTemplate);
    std::vector<int> OrderByTemplate(const ChartTemplate& chartTemplate);
    void ApplyTemplateColumn(Column& column, const TemplateColumn* entry);

    GxDocManager* manager_;
    std::vector<ChartDocView*> views_;
    std::string docPath_;
    std::string title_;
    bool dirty_ = true;
    int lastError_ = 0;
    bool writeFailureShown_ = false;
    std::shared_ptr<ChartWriteFaults> writeFaults_;

    std::unique_ptr<ChartDocHeader> header_;
    RowList rows_;
    ColumnList columns_;
    std::unique_ptr<FontList> fonts_;
    DBInfoList databases_;
    ImageRefList images_;
    DateTime created_;
    DateTime saved_;
    DateTime third_;
    std::string workingPath_;
    PgData page_;
    bool neverSaved_ = true;
    std::optional<std::string> chartTitle_;
    int titleGrowth_ = 0;
    int userColumnCounter_ = 0;
    std::optional<std::string> templateKey_;
    bool templateKeyKnown_ = false;
    std::unique_ptr<ChartColorScheme> colors_;
    // The file offsets of the rows a stopped load left unread. They are kept out of the row
    // table, so that rows added to the chart never take their entries, and every save puts
    // them back after the chart's own rows.
    std::vector<std::int32_t> unloadedRows_;
};
