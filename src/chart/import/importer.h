#pragma once
// The chart import: one search-result file in, one new chart out. Importer walks the import
// road of ImportRun (ZIP main entry, reader choice, scan, source database, grouping,
// definitions, extraction and analysis), asks the user through ImportChoices ("Import
// Options", the initial template), has a NewChartBuilder write each analysed record into a
// new chart file at once, builds the chart and hands the file to a NewChartOpener. A stopped
// or failed import leaves neither a chart file nor a temporary file behind.
//
// Files: importer.h (the driver), importchoices.h (the user's decisions), newchartopener.h
// (where the new chart goes), importtimes.h (the [Debug] MeasureImport report),
// importfolder.h (the folder the Import file dialog starts in, remembered after an import).
// The Qt dialogs that answer ImportChoices are QtImportChoices (chart/ui/qtimportchoices.h).

#include "chart/import/importchoices.h"
#include "chart/import/newchartopener.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class ChartTemplate;
class DBDefinitionMap;
class ImportRun;
class NewChartBuilder;
class StatusDialog;

class Importer {
public:
    // index, opener and choices must outlive the import.
    Importer(const DBDefinitionMap& index, NewChartOpener& opener, ImportChoices& choices);
    ~Importer();
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // The whole road for one file (preferredFilter: the 1-based Import dialog filter tried
    // first, 0 for none). True when the new chart was handed to the opener; every failure has
    // been reported.
    bool ImportMain(const std::filesystem::path& path, int preferredFilter = 0);

    int Attempted() const;
    int Charted() const { return charted_; }
    bool Stopped() const { return stopped_; }
    // Pictures of the records that could not be loaded and are missing from the chart.
    int LostPictures() const { return lostPictures_; }

private:
    bool ReportOpenFailure(int result);
    bool KeepSupportedRecords(std::unique_ptr<class DBInfoList>& databases);
    bool ChooseChartTemplate(const class DBInfoList& databases);
    bool ExtractRecords(NewChartBuilder& builder);
    void ReportNoRecordCharted();
    bool BuildAndOpen(NewChartBuilder& builder);

    const DBDefinitionMap& index_;
    NewChartOpener& opener_;
    ImportChoices& choices_;
    std::filesystem::path inputPath_;
    std::unique_ptr<ImportRun> run_;
    std::unique_ptr<ChartTemplate> chosenTemplate_;
    std::unique_ptr<StatusDialog> progress_;
    int supportedCount_ = 0;
    int totalRecords_ = 0;
    int charted_ = 0;
    int lostPictures_ = 0;
    bool stopped_ = false;
    bool measure_ = false;
    std::chrono::steady_clock::time_point extractionStart_{};
};
