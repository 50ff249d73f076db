// Full-window paints of the chart grid, 1920 x 1080 offscreen, for generated charts of 1,000,
// 10,000 and 100,000 rows with 30 columns, at the top and at the end of the chart, against
// drawing the same visible cell texts straight into the same image with QPainter::drawText.
// The grid's cost should follow the window, not the chart.

#include "view/ui/grid/chartpalette.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 30;
// Serves as both the layout's client size and the size of the images painted into, so the two
// benchmarks cover the same area.
const QSize kWindow(1920, 1080);

std::unique_ptr<ChartPalette> MakeChart(int rows)
{
    auto palette = std::make_unique<ChartPalette>(nullptr, rows, kColumns);
    GridLayout& grid = palette->layout();
    for (int c = 0; c < kColumns; ++c) {
        // The sizes add up to 3,430 (29 times 110, plus 240), well over the window's width of
        // 1,920, so only part of the columns can be in view.
        grid.Column(c).SetSize(c == 2 ? 240 : 110);
        grid.Column(c).SetText("Field " + std::to_string(c));
    }
    for (int r = 0; r < rows; ++r) {
        grid.Row(r);
        for (int c = 0; c < kColumns; ++c)
            grid.GetThingInfo(r, c).SetText(c == 2 ? "A title of a patent family that runs over two lines of text"
                                                   : "R" + std::to_string(r) + " F" + std::to_string(c));
    }
    grid.RebuildColumns(kColumns, RebuildMode::kToStart);
    grid.SetFrozenColumns(1);
    grid.RebuildRows(rows, RebuildMode::kToStart);
    grid.SetClientSize(kWindow.width(), kWindow.height());
    return palette;
}

// Charts are shared between benchmarks and keep their scroll position, so each benchmark sets its
// own place first, the top included.
void PlaceAt(ChartPalette& palette, bool atEnd)
{
    GridLayout& grid = palette.layout();
    grid.SetClientSize(kWindow.width(), kWindow.height());
    if (atEnd)
        grid.KeyEnd(true);
    else
        grid.KeyHome(true);
}

// Builds a chart the first time its row count is asked for and returns the same one afterwards, so
// both benchmarks work on the same cells. Callers ask before their timed loop, which keeps the
// building out of the figures. The reference stays good when the vector grows, since only the
// pointers move.
ChartPalette& Chart(int rows)
{
    static std::vector<std::pair<int, std::unique_ptr<ChartPalette>>> charts;
    for (auto& [count, chart] : charts)
        if (count == rows)
            return *chart;
    charts.emplace_back(rows, MakeChart(rows));
    return *charts.back().second;
}

void BM_GridPaint(benchmark::State& state)
{
    ChartPalette& palette = Chart(static_cast<int>(state.range(0)));
    PlaceAt(palette, state.range(1) != 0);
    QImage image(kWindow, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        palette.Paint(painter, QRect(QPoint(0, 0), kWindow));
    }
}

// The same texts the grid shows, drawn where it placed them, with no layout at all.
void BM_BareDrawText(benchmark::State& state)
{
    ChartPalette& palette = Chart(static_cast<int>(state.range(0)));
    PlaceAt(palette, state.range(1) != 0);
    GridLayout& grid = palette.layout();
    // Called before the placed rows, columns and rectangles are read, and outside the loop, so
    // that no layout is timed.
    grid.Layout();
    struct Placed {
        QRect rect;
        QString text;
    };
    std::vector<Placed> texts;
    for (int r : grid.PlacedRows())
        for (int c : grid.PlacedColumns()) {
            const ThingInfo& cell = grid.GetThingInfo(grid.ModelRow(r), grid.ModelColumn(c));
            const GridRect& g = cell.GetRect();
            // The text is converted here so that the timed loop only draws.
            texts.push_back({QRect(g.left, g.top, g.Width(), g.Height()), QString::fromLatin1(cell.GetText().c_str())});
        }
    QImage image(kWindow, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        // The painter is new in each pass and starts with the image's default font, so the grid's
        // font has to be set again.
        painter.setFont(palette.font());
        image.fill(Qt::white);
        // Insets the cell by 7 on the left and 1 on the other sides: a cell of 110 by 20 leaves
        // 102 by 18 for the text.
        for (const Placed& p : texts)
            painter.drawText(p.rect.adjusted(7, 1, -1, -1), Qt::AlignLeft | Qt::TextWordWrap, p.text);
    }
    state.counters["cells"] = static_cast<double>(texts.size());
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"rows", "end"});
    // Six runs per benchmark: three row counts, each at the top (0) and at the end (1).
    for (int rows : {1000, 10000, 100000})
        for (int end : {0, 1})
            b->Args({rows, end});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GridPaint)->Apply(Sizes);
BENCHMARK(BM_BareDrawText)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. The final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
