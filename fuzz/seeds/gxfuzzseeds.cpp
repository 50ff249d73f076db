// gxfuzzseeds: writes the seeds that the program's own writers make into the fuzz corpus
// folders under OUTDIR: stored records and definitions, the chart model's objects and
// templates, pictures in every format the imaging layer decodes, metafiles around its
// bitmaps, and ZIP archives. fuzz/makecorpus.sh runs it and adds the test fixtures; the
// corpus is kept small, a few files of each kind.
//
//   gxfuzzseeds OUTDIR DEFINITIONS   (DEFINITIONS: the folder of the shipped "DB*.DEF" files)

#include "chart/columns/column.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatefiles.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/pstream.h"
#include "records/dates/datetime.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"

#include <zip.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The two overloads below end up here. The target's folder is made on demand and an existing seed
// is replaced; a failed write ends the program with 1, so that the corpus is not left short
// without notice.
void Write(const std::filesystem::path& root, const std::string& target, const std::string& name,
           const void* data, std::size_t size)
{
    const std::filesystem::path folder = root / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "gxfuzzseeds: cannot write %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

void Write(const std::filesystem::path& root, const std::string& target, const std::string& name,
           const Bytes& bytes)
{
    Write(root, target, name, bytes.data(), bytes.size());
}

void Write(const std::filesystem::path& root, const std::string& target, const std::string& name,
           const std::string& bytes)
{
    Write(root, target, name, bytes.data(), bytes.size());
}

// Runs the callback on a persistent stream over memory and returns the bytes, so that each seed
// has exactly the form the program's own writers give it.
template <class Fn>
std::string Stored(Fn&& write)
{
    std::ostringstream out;
    opstream os(out);
    write(os);
    return out.str();
}

// --- stored records and definitions

std::unique_ptr<TagDoc> SampleRecord()
{
    // The items cover four ways to build a TagItem: from a plain string, a headed text, a class
    // list and an integer. This way one record leads a loader through each kind of content.
    auto doc = std::make_unique<TagDoc>();
    doc->SetAccession("2001-123456");
    auto date = std::make_unique<DateTime>();
    date->SetDate(5, 1, 2001);
    date->SetTime(14, 5, 9);
    doc->SetDate(std::move(date));
    doc->SetURL("https://example.org/record/1");
    doc->SetCopyright("(c) 2001");
    doc->SetRecordNumber("17");
    doc->AddItem(std::make_unique<TagItem>("TI", "Pyrazole compounds"));
    auto text = std::make_unique<TagItemText>();
    text->AddHeading("Abstract");
    text->AddText("A compound for treating pain.");
    doc->AddItem(std::make_unique<TagItem>("AB", std::move(text)));
    auto classes = std::make_unique<TagItemClassList>();
    classes->Add({"Main", "C07D 401/12"});
    doc->AddItem(std::make_unique<TagItem>("IC", std::move(classes)));
    doc->AddItem(std::make_unique<TagItem>("IMG", 42));
    return doc;
}

void StoredObjects(const std::filesystem::path& root,
                   const std::filesystem::path& definitions)
{
    const std::unique_ptr<TagDoc> record = SampleRecord();
    Write(root, "record_stream", "tagdoc",
          Stored([&](opstream& os) { os.writeObjectPtr(record.get()); }));
    // The same items without their record around them, one after another, with a null pointer to
    // close the sequence.
    Write(root, "record_stream", "tagitems", Stored([&](opstream& os) {
              for (const auto& item : record->Items())
                  os.writeObjectPtr(item.get());
              os.writeObjectPtr(nullptr);
          }));
    DateTime date;
    // The leap day of 2000, a century year that has one because it divides by 400.
    date.SetDate(29, 2, 2000);
    Write(root, "record_stream", "datetime",
          Stored([&](opstream& os) { os.writeObjectPtr(&date); }));

    const std::unique_ptr<DBInformation> info =
        LoadDatabaseDefinition((definitions / "DBMEDL.DEF").string());
    // The dbinformation seed cannot be made without this definition, so its absence is fatal. In
    // the loop below a definition that does not load is merely left out.
    if (!info) {
        std::fprintf(stderr, "gxfuzzseeds: no definition DBMEDL.DEF in %s\n", definitions.c_str());
        std::exit(1);
    }
    Write(root, "record_stream", "dbinformation",
          Stored([&](opstream& os) { os.writeObjectPtr(info.get()); }));
    for (const char* name : {"DBMEDL.DEF", "DBCAPLUS.DEF"}) {
        const std::unique_ptr<DBInformation> def =
            LoadDatabaseDefinition((definitions / name).string());
        // Written with writeObject, unlike the dbinformation seed, which goes through
        // writeObjectPtr; the two targets therefore get different stored forms.
        if (def)
            Write(root, "definition_stream", name,
                  Stored([&](opstream& os) { os.writeObject(*def); }));
    }
}

// --- the chart model and templates

void ChartObjects(const std::filesystem::path& root)
{
    // Mixes a text of two lines, a cell with an added entry and a highlight, and an image cell
    // given no picture, so that a single row reaches several branches of the loader.
    Row row;
    row.SetRecordKey(7);
    row.AddTextCell("US 5123456 B1\r\nsecond line");
    row.AddTextCell("Pyrazole compounds");
    row.GetCell(1)->AddEntry("more", 2);
    row.GetCell(1)->SetHighlight(0x2000003);
    row.AddImageCell(nullptr);
    Write(root, "chart_stream", "row", Stored([&](opstream& os) { os.writeObjectPtr(&row); }));
    ColumnSpec spec;
    spec.title = "Table\n10\tOne\t20\tTwo";
    spec.tag = "TAB";
    spec.note = std::string("note");
    const Column column(spec, 2, 0);
    Write(root, "chart_stream", "column",
          Stored([&](opstream& os) { os.writeObjectPtr(&column); }));
    const PgData page;
    Write(root, "chart_stream", "pgdata", Stored([&](opstream& os) { os.writeObjectPtr(&page); }));

    ChartTemplate chartTemplate;
    chartTemplate.SetDatabase("CAPLUS");
    chartTemplate.SetTitle("Patents by family");
    chartTemplate.SetDefaultQuery("PN");
    TemplateColumn first;
    first.tag = "PN";
    first.width = 120;
    first.sortRank = 1;
    chartTemplate.AddColumn(first);
    TemplateColumn second;
    second.tag = "^";
    second.title = std::string("Notes");
    second.visible = false;
    chartTemplate.AddColumn(second);
    chartTemplate.SetPageSetup(&page);
    // The template writer takes a path, not a stream, so the bytes go through a scratch file that
    // is read back and removed. It lies in the root itself, outside the targets' folders. The root
    // exists by now because StoredObjects has already made folders under it.
    const std::filesystem::path path = root / "gxfuzzseeds.tpl";
    if (!WriteBinaryTemplate(chartTemplate, path)) {
        std::fprintf(stderr, "gxfuzzseeds: cannot write a template\n");
        std::exit(1);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(path);
    Write(root, "chart_template", "binary.tpl", bytes);
    // The text form of a template, written out by hand with CRLF line ends, beside the binary form
    // above.
    Write(root, "chart_template", "text.tpl",
          std::string("Vorlin Grallix Template\r\ndb=CAPLUS\r\ntitle=Patents\r\n"
                      "defaultquery=PN\r\ninitialsearch=AN\r\ncolumns=PN *TI  AB\r\n"));
}

// --- pictures

QImage Pattern(int width, int height, QImage::Format format)
{
    // Drawn in RGB32 and converted at the end, because setPixel on an indexed image expects a
    // table index instead of a colour.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x / 3 + y / 2) % 2) ? qRgb(250, 250, 240) : qRgb(30, 60, 120));
    return image.convertToFormat(format);
}

Bytes QtFile(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(bytes.begin(), bytes.end());
}

// Low byte first, as DIBs and metafiles store numbers: 0x0B41 becomes 41 0B. Bits above the lowest
// 16 are dropped.
void Put16(Bytes& v, unsigned x)
{
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
}

void Put32(Bytes& v, std::uint32_t x)
{
    // Low word first, so 0x00CC0020 becomes 20 00 CC 00.
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

void Record(Bytes& wmf, std::uint16_t function, const Bytes& params)
{
    // A metafile record gives its length in 16-bit words, counting its own header of three (two
    // for the length, one for the function). Four bytes of parameters give 3 + 2 = 5. The
    // parameters must have an even size, or the halving would lose a byte.
    Put32(wmf, static_cast<std::uint32_t>(3 + params.size() / 2));
    Put16(wmf, function);
    wmf.insert(wmf.end(), params.begin(), params.end());
}

// A run-length compressed DIB (BI_RLE8, or BI_RLE4 with bits 4) of an indexed picture of at
// most 16 colours: each row as encoded runs of equal pixels, then an end of line; an end of
// bitmap last.
Bytes RunLengthDib(const QImage& indexed, int bits)
{
    Bytes stream;
    // Starts with the bottom row, the order that goes with the positive height written in the
    // header.
    for (int y = indexed.height() - 1; y >= 0; --y) {
        for (int x = 0; x < indexed.width();) {
            const int index = indexed.pixelIndex(x, y) & 0x0F;
            int run = 1;
            // A run stops at the end of the row or at 255, the largest count one byte can hold; a
            // longer stretch of one colour continues in another pair.
            while (x + run < indexed.width() && run < 255 && indexed.pixelIndex(x + run, y) == index)
                ++run;
            stream.push_back(static_cast<std::uint8_t>(run));
            // With 4 bits the value byte holds two pixels, which alternate through the run.
            // Multiplying by 17 puts the index in both halves: 5 becomes 85, or 0x55.
            stream.push_back(static_cast<std::uint8_t>(bits == 4 ? index * 17 : index));
            x += run;
        }
        // A zero count is an escape, and a second zero after it means end of line.
        stream.push_back(0);
        stream.push_back(0);
    }
    // Turns the last row's end of line (0, 0) into the end of bitmap (0, 1). This relies on the
    // picture having at least one row, as the stream would otherwise be empty.
    stream.back() = 1;
    Bytes dib;
    // The 40 bytes of a BITMAPINFOHEADER, whose field order the calls down to the colour table
    // follow.
    Put32(dib, 40);
    Put32(dib, static_cast<std::uint32_t>(indexed.width()));
    Put32(dib, static_cast<std::uint32_t>(indexed.height()));
    Put16(dib, 1);
    Put16(dib, static_cast<unsigned>(bits));
    // Compression 1 is BI_RLE8 and 2 is BI_RLE4, so it has to agree with the bit count just
    // written.
    Put32(dib, bits == 8 ? 1 : 2);
    // Run-length data has no size that follows from width and height, so the header has to state
    // it.
    Put32(dib, static_cast<std::uint32_t>(stream.size()));
    Put32(dib, 2835);
    Put32(dib, 2835);
    const QList<QRgb> table = indexed.colorTable();
    // This count goes into the header and also bounds the loop that writes the table. The two must
    // stay equal, because the pixel data is found by skipping that many entries.
    const int colours = static_cast<int>(std::min<qsizetype>(table.size(), 16));
    Put32(dib, static_cast<std::uint32_t>(colours));
    Put32(dib, 0);
    // Clearing the alpha byte leaves the reserved byte of a table entry zero. The dark colour (30,
    // 60, 120) becomes 0x001E3C78, stored as 78 3C 1E 00: blue, green, red, zero.
    for (int i = 0; i < colours; ++i)
        Put32(dib, table[i] & 0xFFFFFF);
    dib.insert(dib.end(), stream.begin(), stream.end());
    return dib;
}

// A metafile that sets its window to (0,0)-(w,h) and draws the DIB over it with the bitmap
// record function (StretchDIB, DIBStretchBlt or DIBBitBlt).
Bytes BitmapMetafile(const Bytes& dib, int w, int h, std::uint16_t function, bool placeable)
{
    Bytes wmf;
    // The optional 22-byte header in front of the metafile proper, giving its bounds and the units
    // per inch.
    if (placeable) {
        Put32(wmf, 0x9AC6CDD7);
        Put16(wmf, 0);
        // At 1440 units to the inch, 15 units make one pixel at 96 dpi: a width of 12 becomes 180
        // units, an eighth of an inch.
        for (int v : {0, 0, w * 15, h * 15})
            Put16(wmf, static_cast<unsigned>(v));
        Put16(wmf, 1440);
        Put32(wmf, 0);
        Put16(wmf, 0); // checksum, not relied on
    }
    // Opens the standard header of nine words; the second value is that length, so the fields
    // written here have to add up to 18 bytes.
    for (unsigned v : {1u, 9u, 0x300u})
        Put16(wmf, v);
    Put32(wmf, 0);
    Put16(wmf, 0);
    Put32(wmf, 0);
    Put16(wmf, 0);
    Bytes origin;
    Put16(origin, 0);
    Put16(origin, 0);
    Record(wmf, 0x020B, origin);
    Bytes extent;
    // Metafile records hold their parameters in the reverse of the drawing call's order, so height
    // comes before width here and in the bitmap records below.
    Put16(extent, static_cast<unsigned>(h));
    Put16(extent, static_cast<unsigned>(w));
    Record(wmf, 0x020C, extent);
    Bytes p;
    // The raster operation that copies the source unchanged (SRCCOPY).
    Put32(p, 0x00CC0020);
    if (function == 0x0F43) // StretchDIB: colour usage first
        Put16(p, 0);
    // DIBBitBlt does not scale, so its record has only a source origin where the stretching ones
    // also have a source height and width. An extra pair there would shift each later field and
    // the bitmap itself.
    const bool stretch = function != 0x0940;
    if (stretch) {
        for (int v : {h, w, 0, 0})
            Put16(p, static_cast<unsigned>(v));
    } else {
        for (int v : {0, 0})
            Put16(p, static_cast<unsigned>(v));
    }
    // The destination's height, width, top and left, which come last before the bitmap in all
    // three records.
    for (int v : {h, w, 0, 0})
        Put16(p, static_cast<unsigned>(v));
    p.insert(p.end(), dib.begin(), dib.end());
    // Record counts in words, so an odd byte at the end would be missing from the length.
    if (p.size() % 2)
        p.push_back(0);
    Record(wmf, function, p);
    // Function 0 without parameters, a record of three words, marks the end of the metafile.
    Record(wmf, 0x0000, {});
    return wmf;
}

void Pictures(const std::filesystem::path& root)
{
    const QImage colour = Pattern(12, 8, QImage::Format_RGB32);
    const QImage grey = Pattern(12, 8, QImage::Format_Grayscale8);
    const QImage indexed = Pattern(12, 8, QImage::Format_Indexed8);
    const QImage mono = Pattern(24, 8, QImage::Format_Mono);

    Write(root, "tiff", "group4.tif", EncodeGroup4Tiff(mono, 300));
    Write(root, "tiff", "rgb_packbits.tif", EncodeRgbTiff(colour, 96, true));
    Write(root, "tiff", "rgb_plain.tif", EncodeRgbTiff(colour, 96, false));

    const Bytes monoDib = ImgGetDIB(mono);
    const Bytes indexedDib = ImgGetDIB(indexed);
    const Bytes colourDib = ImgGetDIB(colour);
    Write(root, "dib", "mono.dib", monoDib);
    Write(root, "dib", "indexed.dib", indexedDib);
    Write(root, "dib", "colour.dib", colourDib);

    const Bytes rle8Dib = RunLengthDib(indexed, 8);
    Write(root, "dib", "rle8.dib", rle8Dib);
    Write(root, "dib", "rle4.dib", RunLengthDib(indexed, 4));

    // The metafile target takes the drawing size from the first two bytes.
    const Bytes size = {16, 12};
    // The rows cover the three bitmap functions, with and without the placeable header, and a
    // run-length bitmap in place of a plain one. The pointers refer to the DIBs above, which
    // outlive the table.
    const struct {
        const char* name;
        const Bytes* dib;
        std::uint16_t function;
        bool placeable;
    } metafiles[] = {
        {"stretchdib.wmf", &monoDib, 0x0F43, false},
        {"dibstretchblt.wmf", &indexedDib, 0x0B41, false},
        {"dibbitblt.wmf", &colourDib, 0x0940, false},
        {"placeable.wmf", &colourDib, 0x0F43, true},
        {"stretchdib_rle8.wmf", &rle8Dib, 0x0F43, false},
    };
    for (const auto& m : metafiles) {
        // Each seed begins with the two size bytes and the metafile follows directly after them.
        Bytes seed = size;
        const Bytes wmf = BitmapMetafile(*m.dib, 12, 8, m.function, m.placeable);
        seed.insert(seed.end(), wmf.begin(), wmf.end());
        Write(root, "metafile", m.name, seed);
    }

    Write(root, "picture_file", "colour.png", QtFile(colour, "PNG"));
    Write(root, "picture_file", "indexed.png", QtFile(indexed, "PNG"));
    Write(root, "picture_file", "colour.jpg", QtFile(colour, "JPG"));
    Write(root, "picture_file", "grey.jpg", QtFile(grey, "JPG"));
    Write(root, "picture_file", "colour.bmp", QtFile(colour, "BMP"));
    Write(root, "picture_file", "mono.bmp", QtFile(mono, "BMP"));
    Write(root, "picture_file", "group4.tif", EncodeGroup4Tiff(mono, 200));
    // Qt writes no GIF: a 2 by 2 picture of two colours, coded by hand.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0,
                       0xFF, 0xFF, 0xFF, 0, 0, 0,
                       0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,
                       2, 3, 0x84, 0x1D, 0x05, 0, 0x3B};
    Write(root, "picture_file", "two.gif", gif);
}

// --- ZIP archives

struct Entry {
    std::string name;
    std::string data;
    // True stores the data as it is, false deflates it, so that both ways of reading an entry get
    // seeds.
    bool store;
};

std::string ZipBytes(const std::filesystem::path& root,
                     const std::vector<Entry>& entries)
{
    // The archive is built in a scratch file in the root, read back and removed, as with the
    // binary template.
    const std::filesystem::path path = root / "gxfuzzseeds.zip";
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        std::fprintf(stderr, "gxfuzzseeds: zip_open %d\n", code);
        std::exit(1);
    }
    for (const Entry& entry : entries) {
        // The final 0 leaves the buffer with the caller, and libzip does not copy it. The entries
        // must therefore stay alive and unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0) {
            std::fprintf(stderr, "gxfuzzseeds: zip_file_add %s\n", entry.name.c_str());
            // The archive takes over a source only when the add succeeds; after a failure it still
            // belongs to the caller. Discarding the archive then drops it without writing.
            zip_source_free(source);
            zip_discard(archive);
            std::exit(1);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // The data is read, compressed and written only here, so an error in any of that shows up now
    // and not at zip_file_add.
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "gxfuzzseeds: zip_close\n");
        std::exit(1);
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(path);
    return bytes;
}

void Archives(const std::filesystem::path& root)
{
    const Bytes tif = EncodeGroup4Tiff(Pattern(16, 8, QImage::Format_Mono), 300);
    const std::string picture(tif.begin(), tif.end());
    const std::string transcript =
        "L1   ANSWER 1 OF 1  MEDLINE on STN\nAN   2001123456  MEDLINE\nTI   A title.\n";
    // Three shapes: a lone text, a text with a picture in a subfolder, and a chart name beside a
    // directory entry. The chart.kzd entry holds the transcript's text, not a real chart, so only
    // its name makes it look like one.
    const std::vector<std::pair<std::string, std::vector<Entry>>> archives = {
        {"single.zip", {{"export.txt", transcript, false}}},
        {"pictures.zip", {{"export.txt", transcript, false}, {"img/0001.tif", picture, true}}},
        {"chart.zip", {{"chart.kzd", transcript, true}, {"notes.txt", "notes", false}, {"dir/", "", true}}},
    };
    // Two targets take a whole archive as input, so each archive is built once and written for
    // both.
    for (const auto& [name, entries] : archives) {
        const std::string bytes = ZipBytes(root, entries);
        Write(root, "unzip", name, bytes);
        Write(root, "zip_archive", name, bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTDIR DEFINITIONS\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Registration comes before anything is stored, since the steps below write objects of these
    // classes to persistent streams.
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    // Has to run first: it creates the root along with its first folder, and the scratch files of
    // ChartObjects and Archives are opened directly in the root.
    StoredObjects(root, argv[2]);
    ChartObjects(root);
    Pictures(root);
    Archives(root);
    return 0;
}
