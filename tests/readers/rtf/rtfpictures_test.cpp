// The RTF texter's pictures: the forms it reads, Word's two forms of one picture, and the
// checks of every size the data gives about itself.

#include "readers/rtf/rtftexter.h"

#include "platform/dibpictures.h"
#include "platform/gxapp.h"
#include "testfolder.h"
#include "readers/rtf/rtfpicturedata.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace rtftest;
using Items = std::vector<std::string>;

namespace {

// A damaged picture gives found without read, which keeps "no picture item" apart from "an item
// whose data was refused". If none is found, the other fields keep their defaults.
struct PictureRead {
    bool found = false; // a picture item was there
    bool read = false;  // ReadPict's answer
    RTFPicture picture;
    int alternative = -1;
    Items after; // the items after the picture
};

PictureRead ReadFirstPicture(const std::string& rtf)
{
    PictureRead result;
    std::istringstream in(rtf);
    RTFTexter texter(&in, true);
    if (!texter.ReadHeader())
        return result;
    while (texter.Kind() != Texter::kEnd && texter.Kind() != Texter::kPicture)
        texter.Next();
    if (texter.Kind() != Texter::kPicture)
        return result;
    result.found = true;
    // Asked before ReadPict, so it describes the form the texter stopped at, even when the read
    // then falls back to the other form.
    result.alternative = texter.PictureAlternative();
    result.read = texter.ReadPict(result.picture);
    RTFPicture again;
    // This holds after a failed first read too: a refused picture can't be tried again.
    EXPECT_FALSE(texter.ReadPict(again)); // a picture is read once
    // One step must pass the whole picture, including a second form of it, so that the items after
    // it start with the text that follows.
    texter.Next();
    result.after = ItemsOf(texter);
    return result;
}

// The words bring their own backslashes. The space ends the last control word and does not belong
// to the data.
std::string Pict(const std::string& words, const Bytes& data)
{
    return "{\\pict" + words + " " + Hex(data) + "}";
}

// The \* tells readers that don't know the destination to skip the group. The older form below
// goes without it, so such readers still find a picture there.
std::string Shape(const std::string& pict)
{
    return "{\\*\\shppict" + pict + "}";
}

std::string NonShape(const std::string& pict)
{
    return "{\\nonshppict" + pict + "}";
}

// Each document ends in "after\par". Getting exactly these two items shows that reading went on
// right behind the picture, with no data leaking into the text.
const Items kAfter{"T:after", "P"};

} // namespace

TEST(RtfPictures, FormsRead)
{
    const Bytes dib = Dib();
    const Bytes metafile = Metafile({SetWindowExt()});
    const Bytes holding = MetafileHoldingDib(dib);
    const Bytes pngBytes = Png();
    // Built from the iterator range and not from a C string, so zero bytes in the PNG stay in and
    // the count after \bin is right.
    const std::string png(pngBytes.begin(), pngBytes.end());
    // PNG shares the kind kJpeg and is told apart by its format alone. A metafile holding a bitmap
    // is expected to give the bare bitmap, while one that just draws comes back whole as
    // kMetafile.
    const struct {
        const char* what;
        std::string picture;
        int kind;
        Bytes data;
        const char* format;
    } cases[] = {
        {"JPEG to the end of its group", Pict("\\jpegblip\\picw10\\pich10", Jpeg()),
         RTFPicture::kJpeg, Jpeg(), "JPG"},
        {"JPEG in lines", "{\\pict\\jpegblip\r\n" + Hex(Jpeg(), 8) + "\r\n}", RTFPicture::kJpeg,
         Jpeg(), "JPG"},
        {"PNG", Pict("\\pngblip{\\*\\blipuid 0011}\\bliptag5", Png()), RTFPicture::kJpeg, Png(),
         "PNG"},
        {"PNG as binary data", "{\\pict\\pngblip\\bin" + std::to_string(png.size()) + " " + png + "}",
         RTFPicture::kJpeg, Png(), "PNG"},
        {"whole metafile", Pict("\\wmetafile8\\picw423\\pich212", metafile), RTFPicture::kMetafile,
         metafile, ""},
        {"bitmap inside a metafile", Pict("\\wmetafile8", holding), RTFPicture::kDib, dib, ""},
        {"bitmap inside a metafile in lines", "{\\pict\\wmetafile8\r\n" + Hex(holding, 32) + "\r\n}",
         RTFPicture::kDib, dib, ""},
        {"packed bitmap", Pict("\\dibitmap0\\picw4\\pich2", dib), RTFPicture::kDib, dib, ""},
    };
    for (const auto& c : cases) {
        const PictureRead r = ReadFirstPicture(Document(c.picture + "after\\par"));
        ASSERT_TRUE(r.found) << c.what;
        EXPECT_TRUE(r.read) << c.what;
        EXPECT_EQ(r.picture.kind, c.kind) << c.what;
        EXPECT_EQ(r.picture.data, c.data) << c.what;
        // The size is a field of its own beside the data, so the two must agree.
        EXPECT_EQ(r.picture.size, static_cast<int>(c.data.size())) << c.what;
        EXPECT_EQ(r.picture.format, c.format) << c.what;
        EXPECT_EQ(r.alternative, RTFTexter::kPlainPicture) << c.what;
        EXPECT_EQ(r.after, kAfter) << c.what;
    }
    const PictureRead metafileRead =
        ReadFirstPicture(Document(Pict("\\wmetafile8\\picw423\\pich212", metafile)));
    EXPECT_EQ(metafileRead.picture.picw, 423);
    EXPECT_EQ(metafileRead.picture.pich, 212);
}

TEST(RtfPictures, MetafileFixtureHoldsABitmap)
{
    const PictureRead r = ReadFirstPicture(ReadFixture("metafile_dib.rtf"));
    ASSERT_TRUE(r.found);
    ASSERT_TRUE(r.read);
    ASSERT_EQ(r.picture.kind, RTFPicture::kDib);
    // A header of 40 bytes and two rows. Four pixels of 24 bits make 12 bytes, already a multiple
    // of 4, so the rows have no padding and the total is 64.
    ASSERT_EQ(r.picture.data.size(), 40u + 12u * 2u);
    // The header fields are little-endian, so each of these offsets holds the low byte of its
    // field, which is the full value for numbers this small.
    EXPECT_EQ(r.picture.data[0], 40);  // header size
    EXPECT_EQ(r.picture.data[4], 4);   // width
    EXPECT_EQ(r.picture.data[8], 2);   // height
    EXPECT_EQ(r.picture.data[14], 24); // bits per pixel
    EXPECT_EQ(r.after, (Items{"P", "T:Text after", "P"}));
}

TEST(RtfPictures, WordsTwoFormsGiveOnePicture)
{
    const Bytes metafile = Metafile({SetWindowExt()});
    // Word writes the same picture twice, its own form first and the older one behind it. A reader
    // that took both would show it twice.
    const std::string pair = Shape(Pict("\\jpegblip", Jpeg())) + NonShape(Pict("\\wmetafile8", metafile));

    const PictureRead first = ReadFirstPicture(Document(pair + "after\\par"));
    EXPECT_EQ(first.alternative, RTFTexter::kShapePicture);
    EXPECT_TRUE(first.read);
    EXPECT_EQ(first.picture.kind, RTFPicture::kJpeg);
    EXPECT_EQ(first.after, kAfter); // the older form is passed over

    // Word's form cannot be read: the older form is read in its place.
    Bytes bad = Jpeg();
    // The first byte belongs to the JPEG signature, so Word's form is now refused while its group
    // stays well formed.
    bad[0] = 0x00;
    const std::string badPair =
        Shape(Pict("\\jpegblip", bad)) + NonShape(Pict("\\wmetafile8", metafile));
    const PictureRead fallback = ReadFirstPicture(Document(badPair + "after\\par"));
    // The fallback happens inside the single ReadPict call, so the caller sees one successful
    // read.
    EXPECT_TRUE(fallback.read);
    EXPECT_EQ(fallback.picture.kind, RTFPicture::kMetafile);
    EXPECT_EQ(fallback.picture.data, metafile);
    // The older form was used up by the fallback and must not come back as a picture of its own.
    EXPECT_EQ(fallback.after, kAfter);

    // Not read at all: both forms are passed over.
    std::istringstream in(Document("before" + pair + "after\\par"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    // No ReadPict is called here, so passing over the second form must work from Next alone.
    EXPECT_EQ(ItemsOf(texter), (Items{"T:before", "PIC", "T:after", "P"}));

    // The older form alone.
    const PictureRead older = ReadFirstPicture(Document(NonShape(Pict("\\wmetafile8", metafile)) + "after\\par"));
    EXPECT_EQ(older.alternative, RTFTexter::kNonShapePicture);
    EXPECT_TRUE(older.read);
    EXPECT_EQ(older.after, kAfter);
}

TEST(RtfPictures, BadSizesFailThePictureAlone)
{
    const Bytes dib = Dib();
    DibLayout wide;
    // A row of 2^30 pixels at 24 bits takes 3221225472 bytes, more than a signed 32-bit number
    // holds, while the data has 16.
    wide.width = 1 << 30;
    wide.pixelBytes = 16;
    DibLayout oddBits;
    oddBits.bitCount = 7;
    DibLayout manyColours;
    manyColours.bitCount = 8;
    // Eight bits can address 256 colours at most.
    manyColours.colorsUsed = 1000;
    DibLayout smallHeader;
    smallHeader.headerSize = 12;
    DibLayout hugeHeader;
    // Only 16 below 2^32, so adding 16 or more in 32 bits would wrap round to a small,
    // harmless-looking size.
    hugeHeader.headerSize = 0xFFFFFFF0u;
    DibLayout shortPixels;
    // Two rows of 12 bytes need 24.
    shortPixels.pixelBytes = 10;
    DibLayout flat;
    flat.height = 0;
    DibLayout runLengthWithoutSize;
    runLengthWithoutSize.bitCount = 8;
    // Run-length rows differ in length, so the size can't be worked out from width and height.
    // Only the header's image size gives it.
    runLengthWithoutSize.compression = 1;

    Bytes zeroRecord = Metafile({SetWindowExt()});
    // The metafile header takes 18 bytes, and the first record's size in words is in the four
    // bytes behind it. With a size of 0 a loop over the records would never move on.
    zeroRecord[18] = zeroRecord[19] = zeroRecord[20] = zeroRecord[21] = 0;
    // Data exactly as long as its metafile is returned whole, as in FormsRead. The two extra bytes
    // force the search for a bitmap, which is what meets the bad record.
    zeroRecord.push_back(0); // so that the data is not just the metafile
    zeroRecord.push_back(0);
    Bytes bigRecord = MetafileHoldingDib(dib);
    // The low half of the size becomes 0xFFF0, which is 65520 words or 131040 bytes.
    bigRecord[18] = 0xF0; // the first record claims more words than the metafile has
    bigRecord[19] = 0xFF;
    Bytes tinyRecord = MetafileHoldingDib(dib);
    // A record needs at least three words, two for its size and one for its function. One word
    // would put the next record inside this one's header.
    tinyRecord[18] = 1;
    tinyRecord[19] = 0;
    Bytes badHeader = Metafile({SetWindowExt()});
    // Byte 2 begins the header's own size in words, which is 9 for a metafile, matching its 18
    // bytes.
    badHeader[2] = 7;
    Bytes beyondEnd = Metafile({SetWindowExt()});
    // Bytes 6 to 9 give the metafile's size in words. It becomes 0x7FFFFFFF, and doubling that to
    // bytes gives 4294967294, too large for a signed 32-bit number.
    beyondEnd[6] = beyondEnd[7] = beyondEnd[8] = 0xFF;
    beyondEnd[9] = 0x7F;
    // Both records are valid but neither holds a bitmap. The extra bytes again keep the data from
    // being taken as a whole metafile.
    Bytes noBitmap = Metafile({SetWindowExt(), SetWindowExt()});
    noBitmap.push_back(0);
    noBitmap.push_back(0);
    Bytes cutRecord = MetafileHoldingDib(dib);
    // What is left is the 18-byte header and 22 bytes of records, fewer than the 64 bytes of the
    // bitmap alone.
    cutRecord.resize(40);
    Bytes cutHeader = Metafile({});
    cutHeader.resize(10);

    const struct {
        const char* what;
        std::string picture;
    } cases[] = {
        {"bitmap wider than any picture", Pict("\\wmetafile8", MetafileHoldingDib(Dib(wide)))},
        {"bitmap with 7 bits per pixel", Pict("\\wmetafile8", MetafileHoldingDib(Dib(oddBits)))},
        {"bitmap with 1000 colours", Pict("\\wmetafile8", MetafileHoldingDib(Dib(manyColours)))},
        {"bitmap header too small", Pict("\\wmetafile8", MetafileHoldingDib(Dib(smallHeader)))},
        {"bitmap header too large", Pict("\\dibitmap0", Dib(hugeHeader))},
        {"bitmap pixels cut short", Pict("\\wmetafile8", MetafileHoldingDib(Dib(shortPixels)))},
        {"bitmap of height 0", Pict("\\dibitmap0", Dib(flat))},
        {"run-length bitmap without its size", Pict("\\dibitmap0", Dib(runLengthWithoutSize))},
        {"metafile record of size 0", Pict("\\wmetafile8", zeroRecord)},
        {"metafile record beyond the metafile", Pict("\\wmetafile8", bigRecord)},
        {"metafile record below its own header", Pict("\\wmetafile8", tinyRecord)},
        {"metafile header of the wrong size", Pict("\\wmetafile8", badHeader)},
        {"metafile ending beyond the file", Pict("\\wmetafile8", beyondEnd)},
        {"metafile without a bitmap", Pict("\\wmetafile8", noBitmap)},
        {"metafile cut within a record", Pict("\\wmetafile8", cutRecord)},
        {"metafile header cut short", Pict("\\wmetafile8", cutHeader)},
        {"JPEG without its signature", Pict("\\jpegblip", Bytes{0x00, 0xD8, 0xFF, 0xD9})},
        {"PNG without its signature", Pict("\\pngblip", Jpeg())},
        {"no data", "{\\pict\\jpegblip}"},
        {"device-dependent bitmap", Pict("\\wbitmap0\\picbmp", dib)},
        {"no type", Pict("", dib)},
        {"binary data beyond the file", "{\\pict\\pngblip\\bin999999999 \x89PNG}"},
    };
    for (const auto& c : cases) {
        const PictureRead r = ReadFirstPicture(Document(c.picture + "after\\par"));
        ASSERT_TRUE(r.found) << c.what;
        EXPECT_FALSE(r.read) << c.what;
        // A refused picture must come back empty, so that a caller who overlooks the answer does
        // not get part of one.
        EXPECT_EQ(r.picture.kind, RTFPicture::kNone) << c.what;
        EXPECT_TRUE(r.picture.data.empty()) << c.what;
        // That count swallows the rest of the document, including "after\par", so no items follow
        // it.
        if (std::string(c.what) != "binary data beyond the file") {
            EXPECT_EQ(r.after, kAfter) << c.what;
        }
    }
}

// The image size an uncompressed bitmap's header gives, below its rows or beyond the data,
// does not refuse the bitmap whose rows are all there: the rows are the picture.
TEST(RtfPictures, ImageSizeOfAnUncompressedBitmapDoesNotRefuseItsRows)
{
    DibLayout smallImageSize;
    // The two rows take 24 bytes, so 4 is far too small.
    smallImageSize.imageSize = 4;
    DibLayout hugeImageSize;
    // Just 16 below 2^31: adding the 40-byte header would overflow a signed 32-bit sum.
    hugeImageSize.imageSize = 0x7FFFFFF0u;
    for (const DibLayout& layout : {smallImageSize, hugeImageSize}) {
        const Bytes dib = Dib(layout);
        // Both ways to a bitmap are tried, directly packed and found inside a metafile, because
        // each must accept the same layouts.
        for (const std::string& picture :
             {Pict("\\dibitmap0", dib), Pict("\\wmetafile8", MetafileHoldingDib(dib))}) {
            const PictureRead r = ReadFirstPicture(Document(picture + "after\\par"));
            ASSERT_TRUE(r.found) << layout.imageSize;
            EXPECT_TRUE(r.read) << layout.imageSize;
            EXPECT_EQ(r.picture.kind, RTFPicture::kDib);
            EXPECT_EQ(r.picture.data, dib) << layout.imageSize; // header and its 2 rows of 12
            EXPECT_EQ(r.after, kAfter);
        }
    }
}

// Every kind of valid bitmap, as a packed bitmap or inside a metafile, is read whole: none of
// the size checks refuses a picture that Windows shows.
TEST(RtfPictures, EveryValidBitmapKindIsRead)
{
    for (const testpictures::DibKind& kind : testpictures::ValidDibKinds()) {
        SCOPED_TRACE(kind.what);
        const Bytes dib(kind.dib.begin(), kind.dib.end());
        // The size is checked directly first. If this passes and the reads below fail, the fault
        // lies in the way to the bitmap and not in its measuring.
        EXPECT_EQ(PackedDibSize(dib.data(), dib.size()), dib.size());
        for (const std::string& picture :
             {Pict("\\dibitmap0\\wbmbitspixel8\\wbmplanes1\\picw3\\pich2", dib),
              Pict("\\wmetafile8\\picw79\\pich53", MetafileHoldingDib(dib))}) {
            const PictureRead r = ReadFirstPicture(Document(picture + "after\\par"));
            ASSERT_TRUE(r.found);
            EXPECT_TRUE(r.read);
            EXPECT_EQ(r.picture.kind, RTFPicture::kDib);
            EXPECT_EQ(r.picture.data, dib);
            EXPECT_EQ(r.after, kAfter);
        }
    }
}

TEST(RtfPictures, PackedBitmapSizes)
{
    // Turns "no size" into -1, which no real size can equal, so good and refused layouts can be
    // compared in the same way.
    const auto sizeOf = [](const DibLayout& layout) {
        const Bytes dib = Dib(layout);
        const auto size = PackedDibSize(dib.data(), dib.size());
        return size ? static_cast<long>(*size) : -1L;
    };
    DibLayout mono;
    mono.bitCount = 1;
    // 33 bits round up to 64, which makes rows of 8 bytes. With two palette entries the total is
    // 40 + 8 + 16 = 64.
    mono.width = 33; // two 32-bit words per row
    DibLayout palette;
    // No number of colours is given, so the full palette of 256 entries counts. Rows of four bytes
    // give 40 + 1024 + 8 = 1072.
    palette.bitCount = 8;
    DibLayout fewColours;
    fewColours.bitCount = 8;
    fewColours.colorsUsed = 3;
    DibLayout topDown;
    // A negative height means that the rows are stored from the top down. Its absolute value
    // counts, so the size equals that of the default layout.
    topDown.height = -2;
    DibLayout bitFields;
    bitFields.bitCount = 32;
    bitFields.compression = 3;
    // Three masks of four bytes make the 12, and the total is 40 + 12 + 32 = 84.
    bitFields.pixelBytes = 4 * 4 * 2 + 12; // the masks come after the header
    DibLayout runLength;
    runLength.bitCount = 8;
    runLength.compression = 1;
    // Here the header's image size is the only source of the length, giving 40 + 1024 + 6 = 1070.
    runLength.imageSize = 6;
    runLength.pixelBytes = 6;
    EXPECT_EQ(sizeOf(mono), 40 + 2 * 4 + 8 * 2);
    EXPECT_EQ(sizeOf(palette), 40 + 256 * 4 + 4 * 2);
    EXPECT_EQ(sizeOf(fewColours), 40 + 3 * 4 + 4 * 2);
    EXPECT_EQ(sizeOf(DibLayout{}), 40 + 12 * 2);
    EXPECT_EQ(sizeOf(topDown), 40 + 12 * 2);
    EXPECT_EQ(sizeOf(bitFields), 40 + 12 + 16 * 2);
    EXPECT_EQ(sizeOf(runLength), 40 + 256 * 4 + 6);
    // The image size a writer gave does not refuse an uncompressed bitmap whose rows are all
    // there: counted without the rows' padding, or larger than the rows.
    DibLayout unpaddedCount;
    unpaddedCount.width = 3; // rows of 9 bytes, padded to 12
    // The header says 18 bytes while the padded rows take 24. The rows decide.
    unpaddedCount.imageSize = 9 * 2;
    DibLayout largerCount;
    largerCount.imageSize = 12 * 2 + 2;
    EXPECT_EQ(sizeOf(unpaddedCount), 40 + 12 * 2);
    // The header says 26, but the result stays at 64: the two extra bytes are not counted in.
    EXPECT_EQ(sizeOf(largerCount), 40 + 12 * 2);
    DibLayout shortRows = unpaddedCount;
    // Now the data itself holds 18 bytes of the 24 needed, so the bitmap is refused.
    shortRows.pixelBytes = 9 * 2; // the rows really are short
    EXPECT_EQ(sizeOf(shortRows), -1);
    const Bytes dib = Dib();
    EXPECT_FALSE(PackedDibSize(dib.data(), dib.size() - 1)); // one byte short
    // One byte less than the header, so not even its fields can all be read.
    EXPECT_FALSE(PackedDibSize(dib.data(), 39));
}

TEST(RtfPictures, TraceIsWrittenOnlyWhenAsked)
{
    const Bytes metafile = Metafile({SetWindowExt()});
    const std::string rtf =
        Document(Shape(Pict("\\jpegblip\\picw7\\pich9", Jpeg())) +
                 NonShape(Pict("\\wmetafile8", metafile)) + Pict("\\jpegblip", Bytes{1, 2}));
    // Reads every picture of the document; true when the first was read and the second not.
    const auto readAll = [&rtf] {
        std::istringstream in(rtf);
        RTFTexter texter(&in, true);
        std::vector<bool> read;
        // A refused header leaves the list empty, which makes the comparison below false, so
        // readAll also reports that case.
        for (bool ok = texter.ReadHeader(); ok && texter.Kind() != Texter::kEnd; texter.Next()) {
            RTFPicture picture;
            if (texter.Kind() == Texter::kPicture)
                read.push_back(texter.ReadPict(picture));
        }
        // Three picture groups give two entries, because the older form behind the first picture
        // is passed over. The last one fails as its two bytes are no JPEG signature.
        return read == std::vector<bool>{true, false};
    };
    TestFolder folder;
    const std::string ini = folder.Write("user.ini", "[Debug]\nReportRTFReadPict=0\n");
    {
        // The app object lives only in this block. The next block makes a new one after the file
        // has been rewritten, so the changed setting is the one in force there.
        gxApp app(folder.Path().string(), ini);
        EXPECT_TRUE(readAll());
        EXPECT_FALSE(std::filesystem::exists(folder.File(RTFPictureTrace::kFileName)));
    }
    folder.Write("user.ini", "[Debug]\nReportRTFReadPict=1\n");
    // Left over as if from an earlier run. The last check shows that a new trace replaces it and
    // is not added to its end.
    folder.Write(RTFPictureTrace::kFileName, "an old trace\n");
    {
        gxApp app(folder.Path().string(), ini);
        EXPECT_TRUE(readAll());
    }
    const std::string trace = folder.Read(RTFPictureTrace::kFileName);
    // Each piece is looked for on its own, so their order in the trace is not checked. The 20
    // bytes are the length of the Jpeg() data, which has to change here if that helper does.
    for (const char* line :
         {"--------------------\nReadPict() at position ", "  Block type is shppict\n",
          "  pict parameters:\n    picw = 7\n    pich = 9\n    image type = jpegblip\n",
          "read SUCCEEDED:\n  JPEG of 20 bytes loaded\n", "Found subsequent nonshppict block.\n",
          "Skipped nonshppict block.\n", "  Block type is plain\n",
          "read FAILED: jpegblip data does not start with proper signature\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
    EXPECT_EQ(trace.find("an old trace"), std::string::npos);
}
