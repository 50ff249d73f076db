/*
 * Pictures are taken in from files, memory blocks, DIBs, metafiles and the clipboard, then saved
 * into a chart file, read back, drawn and exported. An ImageReference first holds its pixels,
 * becomes stored once a save of its own chart file has succeeded, and can then drop the pixels and
 * fetch them again by offset and length. The fixture shares one in-memory chart file, a scratch
 * folder and a headless user interface that records messages. Writing through BeginSave and
 * EndSave counts as storing, while writing to a plain stream gives a self-contained copy and
 * leaves the picture's state alone.
 */
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"

#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imagingpictures.h"
#include "platform/imaging/imagingtiff.h"
#include "records/images/imageowner.h"
#include "records/images/memorychartfileinput.h"
#include "testfolder.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace testpictures;

namespace {

// A chart document whose chart file is a string of bytes.
class MemoryChart : public ImageOwner {
public:
    // Null until Open has run. ChartFile gives the interface the pictures see, File the same
    // object with the saving calls and the raw bytes the tests need.
    ChartFileInput* ChartFile() override { return file_.get(); }
    MemoryChartFileInput* File() { return file_.get(); }
    // Replaces the file object, so streams and pointers got from the previous one are gone
    // afterwards. Tests use this to put damaged or shortened bytes behind a picture that already
    // knows its offset.
    void Open(std::string bytes) { file_ = std::make_unique<MemoryChartFileInput>(std::move(bytes)); }

private:
    std::unique_ptr<MemoryChartFileInput> file_;
};

// What a chart file holds ahead of its image entries; offset 0 is never a picture's.
const std::string kChartHead = "GXCHART-HEAD";

// One save into the chart's own file (opened with its head first when it has none), which
// succeeds or not as told; the file's bytes afterwards.
std::string SaveIntoChart(MemoryChart& chart, const std::function<void(opstream&, ChartFileInput*)>& body,
                          bool succeeds = true)
{
    // The head keeps the first picture away from offset 0, which an entry uses to say that there
    // is no picture.
    if (!chart.File())
        chart.Open(kChartHead);
    // The order matters: pictures written between BeginSave and EndSave learn from the outcome
    // given to EndSave whether their new place in the file counts. With succeeds false they must
    // go on as not stored.
    opstream& os = chart.File()->BeginSave();
    body(os, chart.ChartFile());
    EXPECT_EQ(chart.File()->EndSave(succeeds), succeeds);
    return chart.File()->Bytes();
}

// The bytes go to a plain string stream that no chart file knows of, so a picture written here
// puts its data inline and does not become stored. The result serves as the content of a chart
// file opened later.
std::string WriteChart(const std::function<void(opstream&)>& body)
{
    std::ostringstream out;
    opstream os(out);
    os.writeBytes(kChartHead.data(), kChartHead.size());
    body(os);
    EXPECT_TRUE(os.good());
    return out.str();
}

// The loaded picture is the pattern, widened with white to the next multiple of 32.
::testing::AssertionResult IsPaddedPattern(const QImage& loaded, const QImage& pattern)
{
    // Rounds up to a multiple of 32: 61 gives 92 / 32 * 32 = 64, 100 gives 128 and 257 gives 288,
    // while 64 stays 64.
    const int padded = (pattern.width() + 31) / 32 * 32;
    if (!IsBilevel(loaded))
        return ::testing::AssertionFailure() << "not bilevel";
    if (loaded.width() != padded || loaded.height() != pattern.height())
        return ::testing::AssertionFailure() << "size " << loaded.width() << "x" << loaded.height();
    for (int y = 0; y < loaded.height(); ++y)
        for (int x = 0; x < padded; ++x) {
            // Index 0 is white and 1 is black, so the columns added on the right must hold 0.
            const int want = x < pattern.width() ? pattern.pixelIndex(x, y) : 0;
            if (loaded.pixelIndex(x, y) != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// Compares size and palette indices only. Resolution is not part of it and is checked separately
// where it counts.
bool SameBits(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelIndex(x, y) != b.pixelIndex(x, y))
                return false;
    return true;
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The headless interface is handed over to scope, and ui stays valid as long as scope lives. The
// chart is a member so that it outlives the pictures a test creates with a pointer to it.
class ImageStoreTest : public ::testing::Test {
protected:
    ImageStoreTest()
    {
        auto services = std::make_unique<HeadlessUi>();
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }

    std::string Save(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        return folder.Write(name, Bytes(bytes));
    }

    // A picture stored in a chart file (as an inline entry) and read back as the chart
    // document reads it: entry only, pixels not loaded.
    std::unique_ptr<ImageReference> StoreAndReopen(ImageReference& image)
    {
        // WriteChart runs before Open replaces the file, so even a picture whose pixels lie only
        // in the old chart file can still be copied from it.
        chart.Open(WriteChart([&](opstream& os) { os << image; }));
        auto back = std::make_unique<ImageReference>(&chart);
        ipstream* is = chart.ChartFile()->GetInputStream(ChartFileInput::kSeekBegin);
        // The entry starts right behind the head, which the reader of a chart document would have
        // consumed by then.
        is->seekg(static_cast<std::int64_t>(kChartHead.size()));
        *is >> *back;
        return back;
    }

    // A picture of the given bits taken in through a clipboard block (which keeps its width).
    std::unique_ptr<ImageReference> FromBits(const QImage& bits, int resolution = 150)
    {
        const std::vector<std::uint8_t> tiff = EncodeGroup4Tiff(bits, resolution);
        std::ostringstream out;
        {
            opstream os(out);
            // The head of a block takes 20 bytes: the 8-byte mark, four 16-bit numbers (version,
            // width, height, resolution) and the 32-bit length of the TIFF data that follows.
            os.writeBytes("ImageRef", 8);
            os.writeU16(1);
            os.writeU16(static_cast<std::uint16_t>(bits.width()));
            os.writeU16(static_cast<std::uint16_t>(bits.height()));
            os.writeU16(static_cast<std::uint16_t>(resolution));
            os.writeU32(static_cast<std::uint32_t>(tiff.size()));
            os.writeBytes(tiff.data(), tiff.size());
        }
        std::istringstream in(out.str());
        ipstream is(in);
        auto image = std::make_unique<ImageReference>(&chart);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // stand in a function that returns one. A failure is recorded and the test goes on with an
        // empty picture.
        EXPECT_TRUE(image->ReadClipBlock(is)) << image->LastError();
        return image;
    }

    HeadlessUi* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
    TestFolder folder;
    MemoryChart chart;
};

} // namespace

// The widths 61, 100 and 257 all need padding, to 64, 128 and 288. Whatever the depth or palette
// order of the source, the result must be the same bilevel pattern with 1 for black.
TEST_F(ImageStoreTest, PicturesOfEveryKindLoadPadAndComeBackFromTheChartFile)
{
    struct Case {
        const char* kind;
        std::function<QImage(const QImage&)> make;
        const char* extension;
        const char* writer;
    };
    const std::vector<Case> cases = {
        {"1-bit", [](const QImage& p) { return p; }, "png", "png"},
        {"1-bit, black first", AsInvertedMono, "bmp", "bmp"},
        {"grey", AsGrey, "png", "png"},
        {"grey", AsGrey, "bmp", "bmp"},
        {"colour", AsColour, "png", "png"},
        {"colour", AsColour, "bmp", "bmp"},
        {"palette", AsPalette, "png", "png"},
        {"palette", AsPalette, "bmp", "bmp"},
        {"colour", AsColour, "tif", nullptr},
    };
    for (const Case& c : cases)
        for (int width : {61, 100, 257}) {
            SCOPED_TRACE(std::string(c.kind) + " " + c.extension + " " + std::to_string(width));
            const QImage pattern = Pattern(width, 41, static_cast<unsigned>(width));
            const QImage picture = c.make(pattern);
            // A case without a writer name is encoded by EncodeRgbTiff instead of a Qt image
            // writer.
            const std::vector<std::uint8_t> bytes =
                c.writer ? FileBytes(picture, c.writer) : EncodeRgbTiff(picture, 0, true);
            ImageReference image(&chart);
            ASSERT_TRUE(image.LoadFromFile(Save(std::string("p.") + c.extension, bytes).c_str()))
                << image.LastError();
            EXPECT_TRUE(IsPaddedPattern(image.Pixels(), pattern));
            EXPECT_TRUE(image.IsModified());
            int size[2];
            image.GetSize(size);
            EXPECT_EQ(size[0] % 32, 0);

            const auto back = StoreAndReopen(image);
            // Reading the entry gives the place and measures of the picture only; the pixels
            // follow when LoadFromChartFile is called.
            EXPECT_FALSE(back->IsLoaded());
            ASSERT_TRUE(back->LoadFromChartFile(chart.ChartFile())) << back->LastError();
            EXPECT_TRUE(SameBits(back->Pixels(), image.Pixels()));
            EXPECT_EQ(back->GetResolution(), image.GetResolution());
        }
}

// The same density can lead to different results by format: 11,811 dots per metre are 300 dpi,
// kept for PNG but halved to 150 for BMP. A missing or very low density falls back to 75.
TEST_F(ImageStoreTest, ResolutionFollowsTheFileAndItsFormat)
{
    const QImage grey = AsGrey(Pattern(64, 16));
    auto withPpm = [&](int ppm) {
        QImage g = grey;
        g.setDotsPerMeterX(ppm);
        g.setDotsPerMeterY(ppm);
        return g;
    };
    // Patches the JFIF header in place: byte 13 is the unit (0 none, 1 per inch, 2 per
    // centimetre), bytes 14 and 15 the horizontal density, high byte first. A density of 300
    // becomes 0x01 and 0x2C.
    auto jpegWithDensity = [&](int units, int density) {
        std::vector<std::uint8_t> j = FileBytes(grey, "jpeg", 100);
        j[13] = static_cast<std::uint8_t>(units);
        j[14] = static_cast<std::uint8_t>(density >> 8);
        j[15] = static_cast<std::uint8_t>(density);
        return j;
    };
    std::vector<std::uint8_t> bmpWithout = FileBytes(withPpm(11811), "bmp");
    // Bytes 38 to 45 of a BMP file are the two 32-bit densities in dots per metre; zero in both
    // means that the file states none.
    std::fill(bmpWithout.begin() + 38, bmpWithout.begin() + 46, 0);
    const std::vector<std::tuple<const char*, std::vector<std::uint8_t>, int>> cases = {
        {"a.bmp", FileBytes(withPpm(11811), "bmp"), 150}, // 300 dpi, halved
        {"b.BMP", bmpWithout, 75},                         // none stated
        {"c.jpg", jpegWithDensity(2, 10), 75},             // 1,000 per metre: 26 dpi, below 50
        {"d.jpg", jpegWithDensity(1, 300), 300},
        {"e.jpeg", jpegWithDensity(0, 1), 75},             // an aspect ratio only
        {"f.png", FileBytes(withPpm(11811), "png"), 300},
        {"g.png", FileBytes(withPpm(1000), "png"), 75},
        {"h.tif", EncodeGroup4Tiff(Pattern(64, 16), 200), 200},
        {"i.pn", FileBytes(withPpm(3937), "png"), 100},    // a name cut short
    };
    for (const auto& [name, bytes, dpi] : cases) {
        ImageReference image;
        ASSERT_TRUE(image.LoadFromFile(Save(name, bytes).c_str())) << name << ": " << image.LastError();
        EXPECT_EQ(image.GetResolution(), dpi) << name;
    }
}

// An all-black source makes the seam visible: column 99 is the last black one, and 100 to 127 are
// the white padding.
TEST_F(ImageStoreTest, WidthIsPaddedWithWhiteOnlyWhenNeeded)
{
    QImage black = NewBilevelImage(100, 5);
    black.fill(1);
    ImageReference image;
    ASSERT_TRUE(image.LoadFromFile(Save("black.png", FileBytes(black, "png")).c_str()));
    int size[2];
    image.GetSize(size);
    EXPECT_EQ(size[0], 128);
    EXPECT_EQ(image.Pixels().pixelIndex(99, 2), 1);
    EXPECT_EQ(image.Pixels().pixelIndex(100, 2), 0);
    EXPECT_EQ(image.Pixels().pixelIndex(127, 4), 0);

    QImage exact = NewBilevelImage(128, 5);
    exact.fill(1);
    // The same object is loaded a second time, so the new picture has to replace the old. At 128
    // the width already fits, and the last column stays black.
    ASSERT_TRUE(image.LoadFromFile(Save("exact.png", FileBytes(exact, "png")).c_str()));
    image.GetSize(size);
    EXPECT_EQ(size[0], 128);
    EXPECT_EQ(image.Pixels().pixelIndex(127, 4), 1);
}

// A load has to succeed as a whole before it replaces anything. The failures are a missing file, a
// PNG cut in half, bytes of no known format and PNG bytes under a .gif name.
TEST_F(ImageStoreTest, FilesThatCannotBeLoadedGiveFalseAndKeepThePicture)
{
    ImageReference image(&chart);
    EXPECT_FALSE(image.LoadFromFile((folder / "missing.png").string().c_str()));
    EXPECT_FALSE(image.IsLoaded());
    ASSERT_TRUE(image.LoadFromFile(Save("ok.png", FileBytes(Pattern(40, 20), "png")).c_str()));
    // A copy of its own: if a failed load altered the picture in place, the comparison at the end
    // would show it.
    const QImage before = image.Pixels();

    const std::vector<std::uint8_t> png = FileBytes(AsGrey(Pattern(300, 300)), "png");
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(image.LoadFromFile(Save("cut.png", truncated).c_str()));
    EXPECT_FALSE(image.LastError().empty());
    EXPECT_FALSE(image.LoadFromFile(Save("garbage.tif", std::vector<std::uint8_t>(500, 0x5A)).c_str()));
    EXPECT_FALSE(image.LoadFromFile(Save("wrong.gif", png).c_str()));
    EXPECT_TRUE(SameBits(image.Pixels(), before));
}

// On the first save the data travels inside the entry, between the inline byte and the end marker.
// The offset kept is that of the data, not of the entry: 12 bytes of head, 18 of framing and 15 of
// entry put it at 45.
TEST_F(ImageStoreTest, NewPictureIsWrittenInlineAndReadBackAsAnEntry)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(70, 30), "png")).c_str()));
    const std::string file =
        SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { image.WriteEntry(os, into); });
    EXPECT_TRUE(image.IsStored());
    EXPECT_EQ(image.StoredOffset(), file.size() - 1 - image.StoredLength()); // end marker last
    // "II" is the byte-order mark of a little-endian TIFF file, so the offset really points at the
    // start of the picture data.
    EXPECT_EQ(file.substr(image.StoredOffset(), 2), "II");

    chart.Open(file);
    ImageReference back(&chart);
    ipstream* is = chart.ChartFile()->GetInputStream(ChartFileInput::kSeekBegin);
    is->seekg(static_cast<std::int64_t>(kChartHead.size()));
    *is >> back;
    EXPECT_EQ(is->remaining(), 0u); // the inline data was skipped, the framing matched
    EXPECT_EQ(back.StoredOffset(), image.StoredOffset());
    EXPECT_EQ(back.StoredLength(), image.StoredLength());
    int size[2];
    back.GetSize(size);
    EXPECT_EQ(size[0], 96);
    EXPECT_EQ(size[1], 30);
    EXPECT_EQ(back.GetResolution(), 100); // the pHYs that Qt writes without a screen
    EXPECT_FALSE(back.IsLoaded());
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.LockCount(), 0);
    ASSERT_TRUE(back.LoadFromChartFile(chart.ChartFile()));
    EXPECT_TRUE(SameBits(back.Pixels(), image.Pixels()));
}

// Once the data is in the file, later saves only need to point at it. Otherwise the file would
// grow by the whole picture at each save.
TEST_F(ImageStoreTest, StoredPictureIsWrittenAsAReferenceLoadedOrNot)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(64, 8), "png")).c_str()));
    // WriteImageData stores the bare data without an entry, so it lies directly behind the 12-byte
    // head.
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { ASSERT_TRUE(image.WriteImageData(os, into)); });
    const std::uint32_t offset = image.StoredOffset(), length = image.StoredLength();
    EXPECT_EQ(offset, kChartHead.size());

    // Written again into the same file without change, then again after its pixels were
    // released: both times the old offset and length with inline 0, never the empty entry.
    std::vector<std::uint8_t> want;
    // The 15 bytes of an entry: offset and length with 32 bits each, width, height and resolution
    // with 16 bits each, then the inline byte, 0 for data that lies elsewhere in the file.
    Put32(want, offset);
    Put32(want, length);
    Put16(want, 64);
    Put16(want, 8);
    Put16(want, static_cast<unsigned>(image.GetResolution()));
    want.push_back(0);
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        // Being marked modified must not by itself cause the data to be written again, nor keep
        // Unload from releasing pixels that are stored.
        image.SetModified(true);
        if (!loaded) {
            image.Unload(true);
            ASSERT_FALSE(image.IsLoaded());
        }
        const std::size_t before = chart.File()->Bytes().size();
        const std::string file =
            SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { image.WriteEntry(os, into); });
        // The framing ahead of the entry is the 16-bit name length, the 14 letters of the class
        // name and the 16-bit version, 18 bytes in all. With 15 bytes of entry and the end marker
        // the file grows by 34.
        EXPECT_EQ(file.substr(before + 2 + 14 + 2, want.size()), Bytes(want));
        EXPECT_EQ(file.size(), before + 2 + 14 + 2 + want.size() + 1);

        // Into any other stream the same picture goes inline.
        std::ostringstream out;
        {
            opstream os(out);
            image.Write(os);
        }
        ASSERT_GT(out.str().size(), want.size());
        // Write puts out the entry without the framing, so the inline byte is at index 14; 1 says
        // that the data follows.
        EXPECT_EQ(out.str()[want.size() - 1], 1);
    }
    EXPECT_TRUE(image.LoadFromChartFile(chart.ChartFile()));
}

// The offset of a stored picture means nothing in another stream, so the data itself has to go
// along. The pixels are released first, which forces the copy to come from the chart file.
TEST_F(ImageStoreTest, IntoAnyOtherStreamAStoredPictureGoesInlineAndStaysStoredWhereItWas)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(64, 8), "png")).c_str()));
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { ASSERT_TRUE(image.WriteImageData(os, into)); });
    const std::uint32_t offset = image.StoredOffset();
    image.Unload(true);
    ASSERT_FALSE(image.IsLoaded());

    // Another stream: the bytes inline, copied from the chart file, the picture unchanged.
    const std::string other = WriteChart([&](opstream& os) { os << image; });
    EXPECT_EQ(image.StoredOffset(), offset);
    EXPECT_FALSE(image.IsPending());
    // The copy is read through a chart of its own, so it can only load if the other bytes are
    // complete in themselves.
    MemoryChart elsewhere;
    elsewhere.Open(other);
    ImageReference copy(&elsewhere);
    ipstream* is = elsewhere.ChartFile()->GetInputStream(ChartFileInput::kSeekBegin);
    is->seekg(static_cast<std::int64_t>(kChartHead.size()));
    *is >> copy;
    ASSERT_TRUE(copy.LoadFromChartFile(elsewhere.ChartFile())) << copy.LastError();
    ASSERT_TRUE(image.LoadFromChartFile(chart.ChartFile()));
    EXPECT_TRUE(SameBits(copy.Pixels(), image.Pixels()));
}

// Pixels may be dropped only when the picture's own chart file holds them for certain. Bytes
// written to a foreign stream, to another chart or in a failed save do not count, and taking them
// for stored would lose the picture.
TEST_F(ImageStoreTest, ForeignStreamsAndFailedSavesNeverReleaseThePixels)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(200, 120), "png")).c_str()));
    const QImage pixels = image.Pixels();
    auto drawn = [&] {
        QImage canvas(400, 400, QImage::Format_RGB32);
        QPainter painter(&canvas);
        QRect rect(0, 0, 100, 100);
        return image.Draw(painter, rect);
    };

    // An entry and the bytes written into another stream, and into another chart file whose
    // save succeeded: neither is this picture's file.
    WriteChart([&](opstream& os) {
        os << image;
        ASSERT_TRUE(image.WriteImageData(os));
    });
    MemoryChart other;
    SaveIntoChart(other, [&](opstream& os, ChartFileInput* into) {
        image.WriteEntry(os, into);
        ASSERT_TRUE(image.WriteImageData(os, into));
    });
    // A save of its own file that fails.
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) {
        image.WriteEntry(os, into);
        ASSERT_TRUE(image.WriteImageData(os, into));
    }, false);
    EXPECT_FALSE(image.IsStored());

    // Both calls must leave the pixels alone here, even with the argument true, since there is no
    // stored copy to read them back from.
    image.Unload(true);
    image.Release();
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(SameBits(image.Pixels(), pixels));

    // A save that succeeds stores the picture; only then may the pixels go, and they come
    // back from the file.
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { image.WriteEntry(os, into); });
    EXPECT_TRUE(image.IsStored());
    image.Unload(true);
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_TRUE(drawn());
    ASSERT_TRUE(image.LoadFromChartFile(chart.ChartFile()));
    EXPECT_TRUE(SameBits(image.Pixels(), pixels));
}

// The four bytes are a single 32-bit zero in the place of the offset. No length, size or inline
// byte follows, so a reader has to stop after an offset of 0.
TEST_F(ImageStoreTest, PictureWithoutPixelsIsWrittenAsTheSingleZero)
{
    ImageReference image;
    std::ostringstream out;
    {
        opstream os(out);
        image.Write(os);
    }
    EXPECT_EQ(out.str(), std::string(4, '\0'));
}

// Version 1 entries may hold a width that is not a multiple of 32. Here the data precedes the
// entry and the inline byte is 0, so only the offset links them.
TEST_F(ImageStoreTest, VersionOneEntryOfUnpaddedWidthIsPaddedWhenLoaded)
{
    const QImage pattern = Pattern(100, 20);
    const std::vector<std::uint8_t> tiff = EncodeGroup4Tiff(pattern, 150);
    const std::string file = WriteChart([&](opstream& os) {
        os.writeBytes(tiff.data(), tiff.size());
        // The framing by hand: class name, version 1, the entry, the end marker.
        os.writeU16(14);
        os.writeBytes("ImageReference", 14);
        os.writeU16(1);
        os.writeU32(static_cast<std::uint32_t>(kChartHead.size()));
        os.writeU32(static_cast<std::uint32_t>(tiff.size()));
        os.writeU16(100);
        os.writeU16(20);
        os.writeU16(150);
        os.writeU8(0);
        os.writeU8(0x5D);
    });
    chart.Open(file);
    ImageReference image(&chart);
    ipstream* is = chart.ChartFile()->GetInputStream(ChartFileInput::kSeekBegin);
    // Skips the picture data as well as the head, since the entry begins behind both.
    is->seekg(static_cast<std::int64_t>(kChartHead.size() + tiff.size()));
    *is >> image;
    // Known from the entry's width of 100 alone, before any pixel is read. The padding to 128 is
    // done by the load.
    EXPECT_TRUE(image.NeedsPadding());
    ASSERT_TRUE(image.LoadFromChartFile(chart.ChartFile()));
    EXPECT_TRUE(IsPaddedPattern(image.Pixels(), pattern));
    EXPECT_TRUE(image.IsModified()); // the padded picture is to be stored anew
}

// An entry that cannot be read in full must throw and not yield a half-filled picture. The
// truncated header, for one, ends after the offset and two of the four length bytes.
TEST_F(ImageStoreTest, DamagedEntriesRaiseStreamErrors)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(64, 8), "png")).c_str()));
    const std::string good = WriteChart([&](opstream& os) { os << image; });
    const std::string body = good.substr(kChartHead.size());
    std::string badInline = body;
    // Behind 18 bytes of framing and 14 of offset, length, width, height and resolution. Only 0
    // and 1 have a meaning here.
    badInline[2 + 14 + 2 + 14] = 7; // the inline byte
    std::string longer = body;
    // The highest byte of the little-endian length, which makes it more than two billion.
    longer[2 + 14 + 2 + 4 + 3] = 0x7F; // the length: far more than follows
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated header", body.substr(0, 2 + 14 + 2 + 6)},
        {"truncated data", body.substr(0, body.size() - 40)},
        {"inline byte", badInline},
        {"length past the end", longer},
    };
    for (const auto& [name, bytes] : cases) {
        std::istringstream in(bytes);
        ipstream is(in);
        ImageReference back;
        EXPECT_THROW(is >> back, XStreamError) << name;
    }
}

// A damaged picture would otherwise bring up a message box at each repaint. The second Draw must
// fail as well, but without a second message.
TEST_F(ImageStoreTest, UnreadableStoredPictureIsReportedOnceAndNotDrawn)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(64, 64), "png")).c_str()));
    std::string file = SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) {
        ASSERT_TRUE(image.WriteImageData(os, into));
    });
    // Damage the stored bytes, keep the entry.
    for (std::size_t i = image.StoredOffset() + 8; i < file.size(); ++i)
        file[i] = static_cast<char>(0xA5);
    // The picture keeps its offset and length from the save and now finds the damaged bytes there.
    // The first 8 bytes of the data, the TIFF header, were left whole, so the failure comes from
    // what lies behind it.
    chart.Open(file);
    image.Unload(true);
    ASSERT_FALSE(image.IsLoaded());

    QImage canvas(200, 200, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QRect rect(0, 0, 100, 100);
    EXPECT_FALSE(image.Draw(painter, rect));
    EXPECT_FALSE(image.Draw(painter, rect));
    painter.end();
    EXPECT_FALSE(image.LastError().empty());
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].text.find("could not be read"), std::string::npos);
    EXPECT_FALSE(image.WriteImageFile((folder / "x.jpg").string().c_str(), "JPG", 0, 0));
    EXPECT_FALSE(image.GetDibAtZoom(100).has_value());

    // Stored offset beyond the end of the file.
    chart.Open(file.substr(0, image.StoredOffset() + 10));
    // The file now ends 10 bytes into the data, so the stored length reaches past the end. That
    // and a null chart file give false, not an exception.
    EXPECT_FALSE(image.LoadFromChartFile(chart.ChartFile()));
    EXPECT_FALSE(image.LoadFromChartFile(nullptr));
}

// Drawing releases the full picture to save memory, which is allowed only when it can be read
// again from the chart file.
TEST_F(ImageStoreTest, DrawingNeverReleasesAPictureThatIsNotStored)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(320, 200), "png")).c_str()));
    QImage canvas(400, 400, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QRect rect(0, 0, 160, 50);
    ASSERT_TRUE(image.Draw(painter, rect));
    EXPECT_TRUE(image.IsLoaded());
    image.Unload(true);
    image.Release();
    EXPECT_TRUE(image.IsLoaded());

    // Once stored, drawing releases the full picture and keeps the scaled copy.
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { ASSERT_TRUE(image.WriteImageData(os, into)); });
    // Half the width drawn before, so the scaled copy made for 160 does not fit and a new one has
    // to be made from the full pixels.
    QRect other(0, 0, 80, 10);
    ASSERT_TRUE(image.Draw(painter, other));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_TRUE(image.Draw(painter, other)); // from the cache, without the chart file
    painter.end();
}

// Only the position and width of the rectangle count on the way in; its height is ignored. Draw
// writes back the area really used, so that the caller can place what comes below the picture.
TEST_F(ImageStoreTest, DrawScalesDownButNeverUp)
{
    const auto image = FromBits(Pattern(300, 200));
    QImage canvas(600, 400, QImage::Format_RGB32);
    QPainter painter(&canvas);
    QRect wide(10, 20, 500, 5);
    ASSERT_TRUE(image->Draw(painter, wide));
    EXPECT_EQ(wide, QRect(10, 20, 300, 200));
    // 150 is half of 300, so the height of 200 becomes 100, whatever height was passed.
    QRect narrow(0, 0, 150, 1);
    ASSERT_TRUE(image->Draw(painter, narrow));
    EXPECT_EQ(narrow, QRect(0, 0, 150, 100));
    // Right lies left of left, which gives a width of 10 - 50 + 1 = -39. There is no room to draw
    // in.
    QRect inverted(QPoint(50, 0), QPoint(10, 10));
    EXPECT_FALSE(image->Draw(painter, inverted));
    painter.end();
}

TEST_F(ImageStoreTest, ImageShowFastScalesWithoutSmoothing)
{
    const std::string ini = (folder / "user.ini").string();
    // The temporary stream closes at the end of the statement, so the settings are on disk before
    // the application object is built.
    std::ofstream(ini) << "[Preferences]\nImageShowFast=1\n";
    gxApp app(folder.Path().string() + "/", ini);
    // Counts pixels that are neither black (0) nor white (255) in the 150 by 50 area which the 300
    // by 100 picture takes up at half size. Smoothing blends neighbours into greys, and plain
    // scaling only picks existing pixels.
    auto greys = [](const QImage& canvas) {
        int n = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 150; ++x)
                n += qGray(canvas.pixel(x, y)) % 255 != 0;
        return n;
    };
    for (bool fast : {true, false}) {
        // The application object stays the same for both rounds, so a changed setting has to take
        // effect without a restart.
        std::ofstream(ini) << "[Preferences]\nImageShowFast=" << (fast ? 1 : 0) << "\n";
        const auto image = FromBits(Pattern(300, 100));
        QImage canvas(300, 100, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        QRect rect(0, 0, 150, 1);
        ASSERT_TRUE(image->Draw(painter, rect));
        painter.end();
        if (fast)
            EXPECT_EQ(greys(canvas), 0);
        else
            EXPECT_GT(greys(canvas), 0);
    }
}

// Follows the same rule as drawing: 320 by 100 in a width of 160 becomes 160 by 50, and a width of
// 900 leaves the size alone. The rectangle is set to the printed area.
TEST_F(ImageStoreTest, PrintScalesToANarrowerRectangleAndKeepsTheSizeInAWider)
{
    const auto image = FromBits(Pattern(320, 100));
    QImage page(1000, 1000, QImage::Format_RGB32);
    QPainter painter(&page);
    QRect narrow(5, 5, 160, 900);
    ASSERT_TRUE(image->Print(painter, narrow));
    EXPECT_EQ(narrow, QRect(5, 5, 160, 50));
    QRect wide(0, 0, 900, 900);
    ASSERT_TRUE(image->Print(painter, wide));
    EXPECT_EQ(wide, QRect(0, 0, 320, 100));
    painter.end();
}

// The zoom is a percentage of the pixel size. A zoom of 0 and a picture without pixels both give
// no copy at all.
TEST_F(ImageStoreTest, ZoomedCopies)
{
    const auto image = FromBits(Pattern(320, 100));
    EXPECT_EQ(image->GetDibAtZoom(100)->size(), QSize(320, 100));
    EXPECT_EQ(image->GetDibAtZoom(50)->size(), QSize(160, 50));
    EXPECT_FALSE(image->GetDibAtZoom(0).has_value());
    ImageReference empty;
    EXPECT_FALSE(empty.GetDibAtZoom(100).has_value());
}

TEST_F(ImageStoreTest, ImageFilesFitTheLimits)
{
    const auto image = FromBits(Pattern(1200, 1200));
    // A limit of 0 means no limit. With both set the tighter one decides: 600 by 300 allows the
    // factors 0.5 and 0.25, so 1200 by 1200 shrinks to 300 by 300. Limits above the size never
    // enlarge.
    const std::vector<std::tuple<int, int, QSize>> cases = {
        {600, 300, QSize(300, 300)},
        {0, 0, QSize(1200, 1200)},
        {2000, 0, QSize(1200, 1200)},
        {400, 0, QSize(400, 400)},
    };
    for (const auto& [maxW, maxH, want] : cases) {
        const std::string path = (folder / "out.jpg").string();
        ASSERT_TRUE(image->WriteImageFile(path.c_str(), "JPG", maxW, maxH)) << image->LastError();
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), want) << maxW << "x" << maxH;
    }
    EXPECT_FALSE(image->WriteImageFile((folder / "out.gif").string().c_str(), "GIF", 0, 0));
    ImageReference empty;
    EXPECT_FALSE(empty.WriteImageFile((folder / "none.jpg").string().c_str(), "JPG", 0, 0));
}

// The first 16 bytes are compared exactly, since the block is exchanged as raw bytes. Read back,
// the picture counts as modified and not stored, because no chart file holds it yet.
TEST_F(ImageStoreTest, ClipboardBlockReadsBackWhatWasWritten)
{
    const auto image = FromBits(Pattern(96, 40), 200);
    std::ostringstream out;
    {
        opstream os(out);
        ASSERT_TRUE(image->WriteClipBlock(os));
    }
    const std::string block = out.str();
    std::vector<std::uint8_t> head = {'I', 'm', 'a', 'g', 'e', 'R', 'e', 'f'};
    Put16(head, 1);
    Put16(head, 96);
    Put16(head, 40);
    Put16(head, 200);
    EXPECT_EQ(block.substr(0, 16), Bytes(head));
    // Takes the low two of the four length bytes, which suffices for a picture this small.
    const std::uint32_t length = static_cast<std::uint8_t>(block[16]) | static_cast<std::uint8_t>(block[17]) << 8;
    EXPECT_EQ(block.size(), 20u + length);

    std::istringstream in(block);
    ipstream is(in);
    ImageReference back;
    ASSERT_TRUE(back.ReadClipBlock(is));
    EXPECT_TRUE(SameBits(back.Pixels(), image->Pixels()));
    EXPECT_EQ(back.GetResolution(), 200);
    EXPECT_TRUE(back.IsModified());
    EXPECT_FALSE(back.IsStored());

    ImageReference empty;
    std::ostringstream none;
    opstream os(none);
    EXPECT_FALSE(empty.WriteClipBlock(os));
}

// Damaged data fails silently and leaves the target picture untouched. Only a wrong mark at the
// start brings up a warning.
TEST_F(ImageStoreTest, DamagedClipboardBlocksFailAndKeepThePicture)
{
    const auto image = FromBits(Pattern(64, 16));
    std::ostringstream out;
    {
        opstream os(out);
        ASSERT_TRUE(image->WriteClipBlock(os));
    }
    const std::string block = out.str();
    // Just the 20-byte head, with its length field in bytes 16 to 19 then cleared.
    std::string zero = block.substr(0, 20);
    zero[16] = zero[17] = zero[18] = zero[19] = 0;
    std::string huge = block;
    huge[19] = 0x7F; // claims far more than follows
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"length 0", zero},
        {"length past the end", huge},
        {"truncated", block.substr(0, block.size() - 30)},
        {"garbage data", block.substr(0, 20) + std::string(block.size() - 20, 'x')},
        {"short head", block.substr(0, 12)},
    };
    const auto target = FromBits(Pattern(32, 32));
    const QImage before = target->Pixels();
    for (const auto& [name, bytes] : cases) {
        std::istringstream in(bytes);
        ipstream is(in);
        EXPECT_FALSE(target->ReadClipBlock(is)) << name;
        EXPECT_TRUE(SameBits(target->Pixels(), before)) << name;
    }
    EXPECT_TRUE(ui->Messages().empty());

    // The replacement mark also has 8 letters, so everything behind it stays in place and only the
    // mark can be the reason for the failure.
    std::istringstream in("NotARef!" + block.substr(8));
    ipstream is(in);
    EXPECT_FALSE(target->ReadClipBlock(is));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Didn't find ImageRef next in stream");
    EXPECT_EQ(ui->Messages()[0].caption, "Warning");
    EXPECT_EQ(ui->Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ui->Messages()[0].icon, MessageIcon::None);
}

// Blocks from memory get 75 whatever density their data states, unlike files, whose density is
// looked at.
TEST_F(ImageStoreTest, MemoryBlocksLoadAtResolution75)
{
    const QImage pattern = Pattern(90, 30);
    const char* const formats[] = {"PNG", "png", "", nullptr}; // none: told by the bytes
    for (const char* format : formats) {
        ImageReference image;
        ASSERT_TRUE(image.LoadFromMemory(FileBytes(AsColour(pattern), "png"), format)) << image.LastError();
        EXPECT_TRUE(IsPaddedPattern(image.Pixels(), pattern));
        EXPECT_EQ(image.GetResolution(), 75);
    }
    ImageReference bmp;
    ASSERT_TRUE(bmp.LoadFromMemory(FileBytes(AsGrey(pattern), "bmp"), "BMP"));
    EXPECT_TRUE(IsPaddedPattern(bmp.Pixels(), pattern));
    ImageReference image;
    EXPECT_FALSE(image.LoadFromMemory(std::vector<std::uint8_t>(64, 1), nullptr));
    EXPECT_FALSE(image.LoadFromMemory({}, "PNG"));
}

// The entry keeps the width in 16 bits, so 65,535 is the largest that fits. Rounding up to a
// multiple of 32 goes one past it.
TEST_F(ImageStoreTest, PaddingThatFailsShowsItsMessages)
{
    // 65,535 pixels wide: padded to 65,536, more than a chart can store.
    QImage wide(65535, 1, QImage::Format_Grayscale8);
    wide.fill(200);
    ImageReference image;
    EXPECT_FALSE(image.LoadFromMemory(FileBytes(wide, "png"), "PNG"));
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[0].text, "ImgDrawImage failed"); // string 46120: the padding draw
    EXPECT_EQ(ui->Messages()[0].caption, "perform_image_adjustments");
    EXPECT_FALSE(ui->Messages()[1].text.empty());
}

// Only the first row is black, so the flag shows plainly: row 0 stays on top without it and ends
// up as row 9 with it. The width of 40 is padded to 64.
TEST_F(ImageStoreTest, DibsLoadMirroredWhenAsked)
{
    QImage top = NewBilevelImage(40, 10);
    for (int x = 0; x < 40; ++x)
        top.setPixel(x, 0, 1);
    for (bool flip : {false, true}) {
        ImageReference image;
        ASSERT_TRUE(image.LoadFromDib(ImgGetDIB(AsColour(top)), flip));
        EXPECT_EQ(image.Pixels().width(), 64);
        EXPECT_EQ(image.Pixels().pixelIndex(3, flip ? 9 : 0), 1);
        EXPECT_EQ(image.Pixels().pixelIndex(3, flip ? 0 : 9), 0);
        EXPECT_EQ(image.GetResolution(), 75);
    }
    // Bytes 8 to 11 of the DIB header are the height, low byte first; this makes it 0x0FFFFFFF.
    // The load must fail on the claimed size, as the block holds only ten rows.
    std::vector<std::uint8_t> huge = ImgGetDIB(top);
    huge[8] = huge[9] = huge[10] = 0xFF; // a height of millions of rows
    huge[11] = 0x0F;
    ImageReference image;
    EXPECT_FALSE(image.LoadFromDib(huge, false));
    EXPECT_FALSE(image.IsLoaded());
}

// A target width of 1500 is capped at 1024 and the height shrinks along with it. A small target is
// not capped, but its width of 100 is padded to 128 as with other sources.
TEST_F(ImageStoreTest, MetafilesRenderAtTheirCappedSize)
{
    // The left half is black, so after stretching to 1024 columns x = 10 has to be black and x =
    // 1000 white.
    QImage half = NewBilevelImage(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            half.setPixel(x, y, 1);
    const Metafile wmf(StretchDibMetafile(ImgGetDIB(half), 1500, 600, 32, 32));
    ImageReference image;
    ASSERT_TRUE(image.LoadFromMetafile(wmf, 0, 1500, 600)) << image.LastError();
    int size[2];
    image.GetSize(size);
    EXPECT_EQ(size[0], 1024);
    EXPECT_EQ(size[1], 408);
    EXPECT_EQ(image.Pixels().pixelIndex(10, 200), 1);
    EXPECT_EQ(image.Pixels().pixelIndex(1000, 200), 0);
    EXPECT_EQ(image.GetResolution(), 75);

    ASSERT_TRUE(image.LoadFromMetafile(wmf, 0, 100, 50));
    image.GetSize(size);
    EXPECT_EQ(size[0], 128);
    EXPECT_EQ(size[1], 50);

    std::vector<std::uint8_t> text;
    // A record that cannot be rendered makes the whole load fail instead of giving an incomplete
    // picture, and the message names its number in hexadecimal.
    Record(text, 0x0521, Words({1, 'A', 0, 0}));
    EXPECT_FALSE(image.LoadFromMetafile(Metafile(StretchDibMetafile(ImgGetDIB(half), 100, 100, 32, 32, text)), 0, 100, 100));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->Messages()[0].text.find("0521"), std::string::npos);
    image.GetSize(size);
    EXPECT_EQ(size[0], 128); // the picture before stays
}

// The pixels and the resolution change hands and the source is left empty. An empty source gives
// false and the target keeps what it has.
TEST_F(ImageStoreTest, TakeImageMovesThePicture)
{
    auto source = FromBits(Pattern(64, 20), 300);
    const QImage bits = source->Pixels();
    ImageReference target(&chart);
    // Taking from itself is a success that does nothing, even without a picture; it must not run
    // into the step that empties the source.
    EXPECT_TRUE(target.TakeImage(target));
    EXPECT_FALSE(target.IsLoaded());
    ASSERT_TRUE(target.TakeImage(*source));
    EXPECT_TRUE(SameBits(target.Pixels(), bits));
    EXPECT_EQ(target.GetResolution(), 300);
    EXPECT_TRUE(target.IsModified());
    EXPECT_FALSE(source->IsLoaded());
    ImageReference empty;
    EXPECT_FALSE(target.TakeImage(empty));
    EXPECT_TRUE(target.IsLoaded());

    // A stored source is read from its chart file first.
    const auto stored = StoreAndReopen(target);
    ImageReference other;
    ASSERT_TRUE(other.TakeImage(*stored));
    EXPECT_TRUE(SameBits(other.Pixels(), bits));
}

TEST_F(ImageStoreTest, ClipboardCopyAndPaste)
{
    // QGuiApplication keeps a reference to argc and the pointers in argv, so these must be
    // declared before it and outlive it. The clipboard is available only while such an object
    // exists.
    int argc = 1;
    char name[] = "imagereference_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ImageReference::ClipboardHasImage());
    ImageReference none;
    EXPECT_FALSE(none.PasteFromClipboard());

    // The width of 96 is a multiple of 32, so padding cannot change the bits between copy and
    // paste. The resolution does not survive: 150 becomes 75.
    const auto image = FromBits(Pattern(96, 30));
    ASSERT_TRUE(image->CopyToClipboard());
    EXPECT_TRUE(ImageReference::ClipboardHasImage());
    ImageReference pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard()) << pasted.LastError();
    EXPECT_TRUE(SameBits(pasted.Pixels(), image->Pixels()));
    EXPECT_EQ(pasted.GetResolution(), 75);
    EXPECT_TRUE(pasted.IsModified());
}

// Numbers and positions agree: the picture numbered n is the one that GetImage(n) returns. The
// list also hands its own chart to the pictures as their owner.
TEST(ImageRefList, NumbersItsPicturesFromOne)
{
    MemoryChart chart;
    ImageRefList list(&chart);
    EXPECT_EQ(list.GetImage(1), nullptr);
    ImageReference* first = list.AddNew();
    ImageReference* second = list.AddNew();
    EXPECT_EQ(first->Number(), 1);
    EXPECT_EQ(second->Number(), 2);
    EXPECT_EQ(first->Owner(), &chart);
    auto loose = std::make_unique<ImageReference>();
    loose->SetNumber(9);
    // The list takes over the loose picture and overwrites both its number 9 and its missing
    // owner; the pointer returned is for use only.
    ImageReference* third = list.Add(std::move(loose));
    EXPECT_EQ(third->Number(), 3);
    EXPECT_EQ(third->Owner(), &chart);
    EXPECT_EQ(list.GetImage(2), second);
    EXPECT_EQ(list.GetImage(3), third);
    // Numbers outside 1 to Count give null, including 0, which would be valid if the list counted
    // from zero.
    EXPECT_EQ(list.GetImage(0), nullptr);
    EXPECT_EQ(list.GetImage(-1), nullptr);
    EXPECT_EQ(list.GetImage(list.Count() + 1), nullptr);
}

// Chart streams name the class in the framing of each entry, so the registry must be able to make
// an object from that name. New entries carry version 2; version 1 can still be read.
TEST(ImageReferenceStream, RegisteredUnderItsName)
{
    RegisterImageReference();
    auto made = StreamableRegistry::Instance().Create("ImageReference");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->StreamableVersion(), 2);
    EXPECT_NE(dynamic_cast<ImageReference*>(made.get()), nullptr);
}

// Exporting a file or a clipboard block needs the pixels just once, so a picture that had to be
// loaded for it is released again afterwards.
TEST_F(ImageStoreTest, OneOffUsesLetGoOfAPictureLoadedForThem)
{
    ImageReference image(&chart);
    ASSERT_TRUE(image.LoadFromFile(Save("p.png", FileBytes(Pattern(64, 64), "png")).c_str()));
    SaveIntoChart(chart, [&](opstream& os, ChartFileInput* into) { ASSERT_TRUE(image.WriteImageData(os, into)); });
    image.Unload(true);
    ASSERT_FALSE(image.IsLoaded());

    EXPECT_TRUE(image.WriteImageFile(folder.File("out.png").c_str(), "PNG", 0, 0)) << image.LastError();
    EXPECT_FALSE(image.IsLoaded());
    std::ostringstream out;
    opstream os(out);
    EXPECT_TRUE(image.WriteClipBlock(os)) << image.LastError();
    EXPECT_FALSE(image.IsLoaded());

    // A picture loaded before stays loaded.
    ASSERT_TRUE(image.LoadFromChartFile(chart.ChartFile()));
    // The state before the call decides: whoever loaded the picture earlier may still rely on its
    // pixels, so the export must not release them.
    EXPECT_TRUE(image.WriteImageFile(folder.File("again.png").c_str(), "PNG", 0, 0));
    EXPECT_TRUE(image.IsLoaded());
}
