// Sorting rows: the largest chart a chart file holds (65,534 rows: every stored row follows a
// 16-bit entry word, so 100,000 rows cannot be written to disk), written and opened, sorted by a
// text column, a number column and a date column through the sort operation (keys taken from
// the cells, rows and row table reordered, group starts marked, the grid rebuilt, the working
// copy written) and on the model alone, each against std::stable_sort of the same keys already
// extracted, in the same run. Prints rows per second and the ratios. Aim: within 3 times the
// bare sort.

#include "chart/document/chartdoc.h"
#include "chart/model/chartmodelhost.h"
#include "platform/dates.h"
#include "records/document/recordstreamables.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/sort/chartsort.h"
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"

#include "../tests/view/fixedmeasurer.h"
#include "../tests/view/viewchartfile.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

// Entry words count rows from 1 up to 0xFFFE.
constexpr int kRows = 65'534;
constexpr int kTextColumn = 0;
constexpr int kNumberColumn = 1;
constexpr int kDateColumn = 2;

std::string RandomWord(std::mt19937& random)
{
    static const char* const syllables[] = {"ab", "ce", "di", "fo", "gu", "ha", "je", "ki", "lo", "mu", "na", "pe"};
    std::string word;
    const int length = 2 + static_cast<int>(random() % 4);
    for (int i = 0; i < length; ++i)
        word += syllables[random() % std::size(syllables)];
    if (random() % 2)
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word + " " + std::to_string(random() % 1000);
}

std::string RandomDate(std::mt19937& random)
{
    const TDate date = TDate::FromJulian(2415021 + static_cast<TDate::JulTy>(random() % 40000));
    if (random() % 2)
        return date.AsString(); // "March 5, 1999"
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.Year(), date.Month(), date.DayOfMonth());
    return iso;
}

void WriteChart(const fs::path& path)
{
    std::mt19937 random(42);
    ViewRows rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        rows.push_back({RandomWord(random), std::to_string(static_cast<int>(random() % 2000000) - 1000000),
                        RandomDate(random)});
    const std::vector<ViewColumn> columns = {{"TI", "Title", SortType::kAlphabetic},
                                             {"NO", "Number", SortType::kNumeric},
                                             {"PD", "Date", SortType::kDate}};
    if (!WriteViewChart(path.string(), columns, rows))
        throw std::runtime_error("the chart file could not be written");
}

// The keys of a column as the bare sort gets them: extracted before the clock starts.
template <class Key>
std::vector<std::pair<Key, int>> ExtractKeys(ChartDoc& doc, int column, const std::function<Key(const char*)>& key)
{
    std::vector<std::pair<Key, int>> keys;
    keys.reserve(static_cast<std::size_t>(kRows));
    for (int r = 0; r < doc.GetRows().Count(); ++r) {
        const CellEntry* entry = doc.GetRows().GetCellEntry(r, column, 0);
        keys.emplace_back(key(entry ? entry->GetText() : nullptr), r);
    }
    return keys;
}

// The Sort Rows dialog answered at once: the one key column, ascending.
class OneKeyDialog : public SortDialogSeam {
public:
    explicit OneKeyDialog(int column) : column_(column) {}
    bool RunSortDialog(SortOrder& order) override
    {
        while (!order.Keys().empty())
            order.Remove(0);
        const auto& offered = order.Available();
        const auto at = std::find(offered.begin(), offered.end(), column_);
        if (at != offered.end())
            order.Add({static_cast<int>(at - offered.begin())});
        return true;
    }

private:
    int column_;
};

struct Case {
    const char* name;
    int column;
    Measure operation; // ChartView::SortRows: the model, the grid rebuilt, the working copy written
    Measure inMemory;  // the model's part alone: keys, order, row list and table, flags
    Measure bare;
};

} // namespace

int main(int argc, char** argv)
{
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    benchsupport::TempFolder folder;
    const fs::path chartPath = folder.path() / "sort.chp";
    WriteChart(chartPath);
    ChartDoc doc;
    if (!doc.Open(0, chartPath.c_str()) || doc.GetRows().Count() != kRows)
        throw std::runtime_error("the chart could not be opened");
    const SortState unsorted = TakeSortState(doc);
    FixedMeasurer measurer;
    HeadlessChartViewHost host(measurer, doc.GetRows().Count(), doc.GetColumns().Count());
    ChartView view(doc, host);
    view.SetupWindow();

    std::vector<Case> cases = {{"text", kTextColumn, {}, {}, {}}, {"number", kNumberColumn, {}, {}, {}}, {"date", kDateColumn, {}, {}, {}}};
    for (Case& c : cases) {
        benchmark::RegisterBenchmark((std::string("SortOperation/") + c.name).c_str(), [&](benchmark::State& s) {
            for (auto _ : s) {
                // Every run starts from the chart's own order.
                RestoreSortState(doc, unsorted);
                WriteSortResult(doc);
                view.RebuildDisplay();
                view.ClearUndo();
                OneKeyDialog dialog(c.column);
                const auto start = std::chrono::steady_clock::now();
                const bool sorted = view.SortRows(nullptr, ChartView::kNewAction, &dialog);
                c.operation.Take(SecondsSince(start), kRows);
                // The same sort on the model alone, no view told.
                RestoreSortState(doc, unsorted);
                doc.GetColumns().GetColumn(c.column)->SetSortRank(1);
                PhaseRankList phases(false);
                doc.DetachView(&view);
                const auto model = std::chrono::steady_clock::now();
                SortChartRows(doc, phases);
                c.inMemory.Take(SecondsSince(model), kRows);
                doc.AttachView(&view);
                if (!sorted)
                    s.SkipWithError("sort failed");
            }
        })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("StableSortOfKeys/") + c.name).c_str(), [&](benchmark::State& s) {
            RestoreSortState(doc, unsorted);
            for (auto _ : s) {
                if (c.column == kTextColumn) {
                    auto keys = ExtractKeys<const char*>(doc, c.column, [](const char* t) { return t; });
                    const auto start = std::chrono::steady_clock::now();
                    std::stable_sort(keys.begin(), keys.end(),
                                     [](const auto& a, const auto& b) { return CompareAlphabetic(a.first, b.first) < 0; });
                    c.bare.Take(SecondsSince(start), kRows);
                    benchmark::DoNotOptimize(keys.data());
                } else {
                    const bool date = c.column == kDateColumn;
                    auto keys = ExtractKeys<std::int32_t>(doc, c.column, [date](const char* t) {
                        return date ? ParseSortDate(t ? t : "") : LeadingInteger(t ? t : "");
                    });
                    const auto start = std::chrono::steady_clock::now();
                    std::stable_sort(keys.begin(), keys.end(),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
                    c.bare.Take(SecondsSince(start), kRows);
                    benchmark::DoNotOptimize(keys.data());
                }
            }
        })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSorting %d rows of a chart on disk (best run each)\n", kRows);
    for (const Case& c : cases) {
        std::printf("  by %-6s  operation %8.1f ms %9.0f rows/s (the model alone %7.1f ms %9.0f rows/s)   "
                    "stable_sort of keys %6.1f ms %10.0f rows/s   ratio %.2f, the model alone %.2f (aim: at most 3)\n",
                    c.name, c.operation.bestSeconds * 1e3, kRows / c.operation.bestSeconds, c.inMemory.bestSeconds * 1e3,
                    kRows / c.inMemory.bestSeconds, c.bare.bestSeconds * 1e3, kRows / c.bare.bestSeconds,
                    c.operation.bestSeconds / c.bare.bestSeconds, c.inMemory.bestSeconds / c.bare.bestSeconds);
    }
    std::printf("  The operation also rebuilds the grid and writes every row whose group start changed.\n");
    return 0;
}
