// A scanned patent drawing (a generated 2,500 by 3,300 greyscale page) on the whole road of a
// chart picture: loaded from an image file, made bilevel and padded, encoded as TIFF Group 4
// and decoded again. Beside it, in the same run, libtiff's own Group 4 encode and decode of the
// same bits, called directly. Prints both and their ratio.
//
// The page comes as three files: a PNG file as Qt writes it, and a greyscale TIFF file as
// scanners write them, uncompressed and LZW compressed. Decoding each file alone is timed as
// well, since for the PNG file it is most of the whole road.
//
// Two pages: clean grey paper (first argument 0), and the same drawing on paper with scanner
// noise (1), whose files barely compress, so that decoding them weighs more.
//
// Each figure is the best of three runs: the machine is shared, and the best run is the one
// least disturbed by others.

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingimage.h"
#include "platform/imaging/imagingtiff.h"
#include "records/images/imageowner.h"
#include "records/images/imagereference.h"
#include "records/images/memorychartfileinput.h"

#include "benchsupport.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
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

// The page as a greyscale TIFF file the way scanners write it: 8 bits, black 0, strips of
// about 8 KiB, 300 dots per inch.
void WriteGreyTiff(const QImage& page, const std::filesystem::path& path, std::uint16_t compression)
{
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t)
        return;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(page.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 300.0f);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(page.width()));
    for (int y = 0; y < page.height(); ++y) {
        std::memcpy(row.data(), page.constScanLine(y), row.size());
        TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    TIFFClose(t);
}

enum Input { kPng, kTiff, kTiffLzw, kInputs };
const char* const kInputNames[kInputs] = {"PNG", "greyscale TIFF", "greyscale TIFF (LZW)"};
const char* const kDecoderNames[kInputs] = {"Qt's PNG decoding", "reading the TIFF file",
                                            "reading the TIFF file"};

// The page's files live in a folder of their own, removed with it, so that runs at the same
// time on a shared machine do not overwrite each other's files.
struct PageFile {
    benchsupport::TempFolder folder;
    std::filesystem::path files[kInputs];
    QImage bits; // the bilevel page as the layer makes it: what libtiff alone gets
    explicit PageFile(bool noisy)
    {
        const std::string stem = noisy ? "gx_imaging_bench_noisy" : "gx_imaging_bench_clean";
        files[kPng] = folder.path() / (stem + ".png");
        files[kTiff] = folder.path() / (stem + ".tif");
        files[kTiffLzw] = folder.path() / (stem + "_lzw.tif");
        const QImage page = ScannedPage(noisy);
        page.save(QString::fromStdString(files[kPng].string()), "PNG");
        WriteGreyTiff(page, files[kTiff], COMPRESSION_NONE);
        WriteGreyTiff(page, files[kTiffLzw], COMPRESSION_LZW);
        bits = PadImageWidth(ImgReduceColors(page), 32);
    }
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
    const std::string path = Page(state.range(0) != 0).files[state.range(1)].string();
    std::size_t encoded = 0;
    for (auto _ : state) {
        BenchChart chart;
        ImageReference image(&chart);
        if (!image.LoadFromFile(path.c_str()))
            state.SkipWithError(image.LastError().c_str());
        // A chart file's head first: offset 0 is never a picture's.
        chart.file = std::make_unique<MemoryChartFileInput>(std::string("CHAR"));
        opstream& os = chart.file->BeginSave();
        image.WriteImageData(os, chart.file.get());
        const std::int64_t entryAt = os.tellp();
        image.WriteEntry(os, chart.file.get());
        if (!chart.file->EndSave(true))
            state.SkipWithError("the save failed");
        ImageReference back(&chart);
        ipstream* is = chart.file->GetInputStream(ChartFileInput::kSeekCurrent);
        is->seekg(entryAt);
        *is >> back;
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

// Opening and decoding the file alone through the layer, as the whole road does first: for
// the PNG file Qt's decoding, the part of the whole road that is neither ours nor libtiff's
// Group 4.
void BM_FileDecodeAlone(benchmark::State& state)
{
    const std::string path = Page(state.range(0) != 0).files[state.range(1)].string();
    const char* format = state.range(1) == kPng ? "PNG" : "TIF";
    for (auto _ : state) {
        ImgImage file = ImgOpenSolo(path, format);
        ImgLoad(file);
        benchmark::DoNotOptimize(file.Pixels().constBits());
    }
}

double Best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void Timed(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ComputeStatistics("best", Best)
        ->DisplayAggregatesOnly(true);
}

void PagesAndInputs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"noisy", "input"});
    for (int page : {0, 1})
        for (int input = 0; input < kInputs; ++input)
            b->Args({page, input});
    Timed(b);
}

BENCHMARK(BM_WholePath)->Apply(PagesAndInputs);
BENCHMARK(BM_LibtiffGroup4Alone)->ArgName("noisy")->Arg(0)->Arg(1)->Apply(Timed);
BENCHMARK(BM_FileDecodeAlone)->Apply(PagesAndInputs);

// Remembers the best time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "best")
                milliseconds[{run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
    }
    double Of(const std::string& function, const std::string& args) const
    {
        const auto it = milliseconds.find({function, args});
        return it == milliseconds.end() ? 0 : it->second;
    }
    std::map<std::pair<std::string, std::string>, double> milliseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Page(false); // the pages and their files are made once, outside the timings
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nBest of three runs each:\n");
    for (int page : {0, 1}) {
        const std::string noisy = "noisy:" + std::to_string(page);
        const double alone = reporter.Of("BM_LibtiffGroup4Alone", noisy);
        for (int input = 0; input < kInputs; ++input) {
            const std::string args = noisy + "/input:" + std::to_string(input);
            const double whole = reporter.Of("BM_WholePath", args);
            const double decode = reporter.Of("BM_FileDecodeAlone", args);
            if (whole > 0 && alone > 0 && decode > 0)
                std::printf("%s page, %s file: whole path %.2f ms, libtiff Group 4 alone %.2f ms,"
                            " ratio %.2f (aim: 2 or less); of the whole path %.2f ms are %s,"
                            " the rest is %.2f times libtiff alone\n",
                            page ? "noisy" : "clean", kInputNames[input], whole, alone,
                            whole / alone, decode, kDecoderNames[input], (whole - decode) / alone);
        }
    }
    benchmark::Shutdown();
    return 0;
}
