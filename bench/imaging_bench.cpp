// A scanned patent drawing (a generated 2,500 by 3,300 greyscale page) on the whole road of a
// chart picture: loaded from a PNG file, made bilevel and padded, encoded as TIFF Group 4 and
// decoded again. Beside it, in the same run, libtiff's own Group 4 encode and decode of the
// same bits, called directly. Prints both and their ratio.
//
// Qt's PNG decoding of the page is timed alone as well, since it is most of the whole road.
//
// Two pages: clean grey paper (argument 0), and the same drawing on paper with scanner noise
// (argument 1), whose PNG file barely compresses, so that decoding the PNG dominates.

#include "platform/imagingconvert.h"
#include "platform/imagingimage.h"
#include "platform/imagingtiff.h"
#include "records/imageowner.h"
#include "records/imagereference.h"
#include "records/memorychartfileinput.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 2500;
constexpr int kHeight = 3300;

// Grey paper (with scanner noise when asked), a frame, a drawing of lines, arcs and hatching,
// and lines of "text" made of glyph-sized strokes (no fonts needed), all anti-aliased.
QImage ScannedPage(bool noisy)
{
    QImage page(kWidth, kHeight, QImage::Format_Grayscale8);
    std::mt19937 rng(42);
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = page.scanLine(y);
        for (int x = 0; x < kWidth; ++x)
            row[x] = static_cast<std::uint8_t>(noisy ? 225 + rng() % 25 : 236);
    }
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(35, 35, 35);
    p.setPen(QPen(ink, 5));
    p.drawRect(120, 120, kWidth - 240, kHeight - 240);
    p.setPen(QPen(ink, 4));
    for (int i = 0; i < 14; ++i) {
        const int cx = 400 + (i % 4) * 520, cy = 420 + (i / 4) * 560;
        p.drawEllipse(QPoint(cx, cy), 150 + 10 * i, 110);
        p.drawLine(cx - 220, cy + 180, cx + 240, cy - 160);
        QPainterPath arc;
        arc.moveTo(cx - 200, cy);
        arc.cubicTo(cx - 100, cy - 260, cx + 100, cy + 260, cx + 200, cy);
        p.drawPath(arc);
        for (int h = 0; h < 12; ++h) // hatching
            p.drawLine(cx - 120 + h * 20, cy + 40, cx - 80 + h * 20, cy + 100);
    }
    p.setPen(QPen(ink, 3));
    for (int line = 0; line < 24; ++line) {
        const int y = 2550 + line * 26;
        int x = 200;
        while (x < kWidth - 260) {
            const int word = 3 + static_cast<int>(rng() % 8);
            for (int c = 0; c < word; ++c, x += 15) {
                const int kind = static_cast<int>(rng() % 4);
                if (kind == 0) p.drawLine(x, y, x, y - 16);
                if (kind == 1) p.drawEllipse(x, y - 10, 10, 10);
                if (kind == 2) { p.drawLine(x, y, x + 9, y - 16); p.drawLine(x + 9, y - 16, x + 10, y); }
                if (kind == 3) { p.drawLine(x, y - 16, x, y); p.drawLine(x, y - 8, x + 9, y - 8); }
            }
            x += 22;
        }
    }
    p.end();
    return page;
}

struct PageFile {
    std::filesystem::path png;
    QImage bits; // the bilevel page as the layer makes it: what libtiff alone gets
    explicit PageFile(bool noisy)
    {
        png = std::filesystem::temp_directory_path() /
              (noisy ? "gx_imaging_bench_noisy.png" : "gx_imaging_bench_clean.png");
        const QImage page = ScannedPage(noisy);
        page.save(QString::fromStdString(png.string()), "PNG");
        bits = PadImageWidth(ImgReduceColors(page), 32);
    }
    ~PageFile() { std::filesystem::remove(png); }
};

PageFile& Page(bool noisy)
{
    static PageFile clean(false), withNoise(true);
    return noisy ? withNoise : clean;
}

// Direct libtiff in memory, nothing of ours in between.
struct Mem {
    std::vector<std::uint8_t> data;
    toff_t pos = 0;
};
tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n)
{
    Mem& m = *static_cast<Mem*>(h);
    const tmsize_t left = static_cast<tmsize_t>(m.data.size() - m.pos);
    n = std::min(n, left);
    std::memcpy(buf, m.data.data() + m.pos, static_cast<std::size_t>(n));
    m.pos += static_cast<toff_t>(n);
    return n;
}
tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n)
{
    Mem& m = *static_cast<Mem*>(h);
    if (m.pos + static_cast<toff_t>(n) > m.data.size())
        m.data.resize(m.pos + static_cast<toff_t>(n));
    std::memcpy(m.data.data() + m.pos, buf, static_cast<std::size_t>(n));
    m.pos += static_cast<toff_t>(n);
    return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence)
{
    Mem& m = *static_cast<Mem*>(h);
    m.pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? m.pos + off : m.data.size() + off;
    return m.pos;
}
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<Mem*>(h)->data.size(); }
int MemMap(thandle_t h, void** base, toff_t* size)
{
    Mem& m = *static_cast<Mem*>(h);
    *base = m.data.data();
    *size = m.data.size();
    return 1;
}
void MemUnmap(thandle_t, void*, toff_t) {}

std::size_t LibtiffRoundTrip(const std::vector<std::uint8_t>& rows, int width, int height)
{
    const std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
    Mem m;
    TIFF* t = TIFFClientOpen("bench", "w", &m, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                             MemMap, MemUnmap);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        std::memcpy(row.data(), rows.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
        TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    TIFFClose(t);
    const std::size_t encoded = m.data.size();

    m.pos = 0;
    t = TIFFClientOpen("bench", "r", &m, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                       MemUnmap);
    std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> line(static_cast<std::size_t>(TIFFScanlineSize(t)));
    for (int y = 0; y < height; ++y) {
        TIFFReadScanline(t, line.data(), static_cast<std::uint32_t>(y), 0);
        std::memcpy(out.data() + rowBytes * static_cast<std::size_t>(y), line.data(), rowBytes);
    }
    TIFFClose(t);
    benchmark::DoNotOptimize(out.data());
    return encoded;
}

// A chart document whose chart file is the bytes just written.
class BenchChart : public ImageOwner {
public:
    ChartFileInput* ChartFile() override { return file.get(); }
    std::unique_ptr<MemoryChartFileInput> file;
};

// The image store's own road: LoadFromFile, WriteImageData into a chart file, and
// LoadFromChartFile from it.
void BM_WholePath(benchmark::State& state)
{
    const std::string path = Page(state.range(0) != 0).png.string();
    std::size_t encoded = 0;
    for (auto _ : state) {
        BenchChart chart;
        ImageReference image(&chart);
        if (!image.LoadFromFile(path.c_str()))
            state.SkipWithError(image.LastError().c_str());
        std::ostringstream out;
        {
            opstream os(out);
            os.writeU32(0x43484152); // a chart file's head: offset 0 is never a picture's
            image.WriteImageData(os);
        }
        chart.file = std::make_unique<MemoryChartFileInput>(std::move(out).str());
        ImageReference back(&chart);
        std::ostringstream entry;
        {
            opstream os(entry);
            image.Write(os);
        }
        std::istringstream in(entry.str());
        ipstream is(in);
        back.Read(is, ImageReference::kVersion);
        if (!back.LoadFromChartFile(chart.ChartFile()))
            state.SkipWithError(back.LastError().c_str());
        encoded = image.StoredLength();
        benchmark::DoNotOptimize(back.Pixels().constBits());
    }
    state.counters["tiff_bytes"] = static_cast<double>(encoded);
}

void BM_LibtiffGroup4Alone(benchmark::State& state)
{
    const QImage& bits = Page(state.range(0) != 0).bits;
    const std::size_t rowBytes = static_cast<std::size_t>((bits.width() + 7) / 8);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(bits.height()));
    for (int y = 0; y < bits.height(); ++y)
        std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(y), bits.constScanLine(y), rowBytes);
    std::size_t encoded = 0;
    for (auto _ : state)
        encoded = LibtiffRoundTrip(rows, bits.width(), bits.height());
    state.counters["tiff_bytes"] = static_cast<double>(encoded);
}

// Qt's PNG decoding of the page alone: the part of the whole road that is neither ours nor
// libtiff's.
void BM_QtPngDecodeAlone(benchmark::State& state)
{
    const std::string path = Page(state.range(0) != 0).png.string();
    for (auto _ : state) {
        ImgImage file = ImgOpenSolo(path, "PNG");
        ImgLoad(file);
        benchmark::DoNotOptimize(file.Pixels().constBits());
    }
}

BENCHMARK(BM_WholePath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LibtiffGroup4Alone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QtPngDecodeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Remembers the time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                milliseconds[{run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
    }
    std::map<std::pair<std::string, std::string>, double> milliseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Page(false); // the pages and their PNG files are made once, outside the timings
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const char* arg : {"0", "1"}) {
        const double whole = reporter.milliseconds[{"BM_WholePath", arg}];
        const double alone = reporter.milliseconds[{"BM_LibtiffGroup4Alone", arg}];
        const double png = reporter.milliseconds[{"BM_QtPngDecodeAlone", arg}];
        if (whole > 0 && alone > 0)
            std::printf("%s page: whole path %.2f ms, libtiff Group 4 alone %.2f ms, ratio %.2f"
                        " (aim: 2 or less); of the whole path %.2f ms are Qt's PNG decoding,"
                        " the rest is %.2f times libtiff alone\n",
                        arg[0] == '0' ? "clean" : "noisy", whole, alone, whole / alone, png,
                        (whole - png) / alone);
    }
    benchmark::Shutdown();
    return 0;
}
