/*
 * Runs a combine as four phases that stop at the first failure, and carries out the first, which
 * opens the source charts and merges their database lists. Combine fills paths_ and files_ by
 * chart index; CollectDatabases then fills databases_ and dbMaps_, through which FindDBInfoMap
 * translates a chart's own database index. A step that fails here leaves its reason in errorText_.
 */
#include "chart/combine/merger.h"

#include "chart/file/chartdocheader.h"
#include "chart/sections/databasesection.h"
#include "platform/gxapp.h"
#include "platform/xgrallixexception.h"
#include "records/statusdialog.h"
#include "records/text/safecompare.h"

#include <filesystem>
#include <system_error>

Merger::Merger(const MergeOptions& options) : options_(options) {}

Merger::~Merger()
{
    RemoveNewFile();
    // The pictures read from the source files go before the files they were read from.
    sourceImages_.clear();
    openedFiles_.clear();
}

ChartFileInput* Merger::ChartFile()
{
    return newFile_.get();
}

void Merger::RemoveNewFile()
{
    if (!newFile_)
        return;
    // The path is copied because newFile_ is gone by the time the file is removed. The pictures go
    // first since they belong to that file, and the streams are closed because Windows can refuse
    // to delete an open file.
    const std::string path = newFile_->Path();
    newImages_.reset();
    newFile_->CloseStreams();
    newFile_.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void Merger::SetProgress(int value)
{
    // The dialog repaints at every call: it is told only when the value changes.
    if (progress_ && value != progress_->GetProgress())
        progress_->SetProgress(value);
}

bool Merger::Combine(const std::vector<const ChartInfo*>& charts, StatusDialog* progress)
{
    progress_ = progress;
    errorText_.clear();
    resultPath_.clear();
    chartCount_ = static_cast<int>(charts.size());
    paths_.clear();
    files_.clear();
    for (const ChartInfo* info : charts) {
        paths_.push_back(info ? info->path : std::string());
        // A null entry is opened from its path later, by OpenSourceFiles.
        files_.push_back(info ? info->chartFile : nullptr);
    }
    return CollectDatabases(10) && SelectColumns(20) && DecideRows(50) && AssembleChart(100);
}

bool Merger::OpenSourceFiles()
{
    for (int i = 0; i < chartCount_; ++i) {
        if (files_[i])
            continue;
        try {
            if (!paths_[i].empty()) {
                // Opened in place: the combine only reads, and a working copy would be waste.
                openedFiles_.push_back(std::make_unique<ChartDocHeader>(paths_[i].c_str(), true));
                // files_ only borrows the pointer; openedFiles_ owns the file and must outlive its
                // use.
                files_[i] = openedFiles_.back().get();
            }
        } catch (const XGrallixException&) {
        } catch (const std::exception&) {
        }
        // An empty path and a caught exception both arrive here as a null entry.
        if (!files_[i]) {
            errorText_ = "Could not open chart " + paths_[i];
            return false;
        }
    }
    return true;
}

bool Merger::CollectDatabases(int end)
{
    if (progress_)
        progress_->SetMessage("Collecting database information...");
    const int begin = progress_ ? progress_->GetProgress() : 0;
    if (!OpenSourceFiles())
        return false;
    // With begin 0 and end 10 the progress goes to 3, 6 and then 10.
    SetProgress(begin + (end - begin) / 3);
    bool firstHasOne = false;
    for (int i = 0; i < chartCount_; ++i) {
        DBInfoList read;
        ReadDatabases(*files_[i], read);
        if (i == 0 && read.Count() == 1)
            firstHasOne = true;
        MergeDatabases(i, read);
    }
    SetProgress(begin + 2 * (end - begin) / 3);
    databaseCount_ = databases_.Count();
    if (databaseCount_ == 0) {
        errorText_ = "No databases were loaded!";
        return false;
    }
    if (databaseCount_ >= 2) {
        // Set only when the base chart held exactly one database and the merged list holds
        // several.
        addDbNameColumn_ = firstHasOne;
        const gxApp* app = gxApp::Instance();
        group_ = DBGroup::LoadForDatabase(app ? app->ProgramDirectory() : nullptr,
                                          databases_.GetAt(0)->GetDBCode());
        if (!group_) {
            errorText_ = "Unable to find instructions for grouping these databases";
            return false;
        }
    }
    SetProgress(end);
    return true;
}

void Merger::MergeDatabases(int chart, DBInfoList& read)
{
    for (int j = 0; j < read.Count(); ++j) {
        const DBInformation* definition = read.GetAt(j);
        int merged = databases_.IndexOfCode(definition->GetDBCode());
        if (merged < 0) {
            // The list read lasts for one chart's pass only, so the merged list needs its own
            // copy.
            auto copy = std::make_unique<DBInformation>(*definition);
            copy->SetDirty(true);
            merged = databases_.AddIfNew(copy);
        }
        if (merged < 0)
            continue;
        // A database found in two charts gets one entry per chart, both with the same merged
        // index.
        dbMaps_.push_back({chart, j, databases_.GetAt(merged), merged});
    }
}

const Merger::mergeDBInfoMap* Merger::FindDBInfoMap(int chart, int database) const
{
    for (const mergeDBInfoMap& map : dbMaps_)
        if (map.chart == chart && map.database == database)
            return &map;
    return nullptr;
}
