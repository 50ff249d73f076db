#pragma once
// A small chart as the program writes it: fonts, one database, columns with one-line and
// multi-line cells, rows, records, a picture, the page setup and the dates, written through
// the section writers into a chart file of its own; and a fingerprint of every stored object
// as the section readers give it back, to compare a file read after a change or damage with
// the one written.

#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/fonts/font.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/images/imageowner.h"
#include "records/images/imagereflist.h"

#include <QBuffer>
#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The chart document as the image store sees it: its open chart file.
class SampleImageOwner : public ImageOwner {
public:
    ChartFileInput* ChartFile() override { return file; }
    ChartDocHeader* file = nullptr;
};

struct SampleChart {
    SampleChart(int rowCount = 4, int columnCount = 3)
        : fonts(false), images(&owner)
    {
        databases.AddNew()->SetDBCode("WPIDS");
        databases.GetAt(0)->SetDBName("Patent index");
        for (int c = 0; c < columnCount; ++c) {
            ColumnSpec spec;
            spec.tag = c == 0 ? "TI" : "F" + std::to_string(c);
            spec.title = "Title " + std::to_string(c);
            spec.width = 100 + c;
            columns.AddColumn(std::make_unique<Column>(spec, c, c));
        }
        for (int r = 0; r < rowCount; ++r) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(r + 1);
            row->SetStatus(1 + r % 3);
            for (int c = 0; c < columnCount; ++c) {
                const std::string text = c % 2 == 0 ? "row " + std::to_string(r) + " col " + std::to_string(c)
                                                    : "first line\nsecond line " + std::to_string(r);
                row->AddTextCell(text.c_str());
            }
            rows.AddRow(std::move(row));
            auto record = std::make_unique<TagDoc>();
            record->SetAccession(("AN-" + std::to_string(r)).c_str());
            record->AddItem(std::make_unique<TagItem>("TI", ("record title " + std::to_string(r)).c_str()));
            records.push_back(std::move(record));
        }
        page.orientation = PgData::kPortrait;
        page.scalePercent = 80;
        created.SetDate(5, 3, 2024);
        saved.SetDate(6, 3, 2024);
        third.SetDate(7, 3, 2024);
    }

    ImageReference* AddPicture(int width, int height)
    {
        QImage pixels(width, height, QImage::Format_Mono);
        pixels.fill(0);
        for (int y = 0; y < height; y += 3)
            pixels.setPixel(y % width, y, 1);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        ImageReference* image = images.AddNew();
        image->LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "PNG");
        return image;
    }

    // The whole file as the builders write it: every section, then the flush.
    bool WriteAll(ChartDocHeader& header)
    {
        owner.file = &header;
        DocumentSection doc;
        doc.title = "Untitled";
        doc.userColumnCounter = 3;
        doc.pageSetup = &page;
        doc.created = &created;
        doc.saved = &saved;
        doc.third = &third;
        doc.recordCount = static_cast<int>(records.size());
        bool ok = WriteDocumentSection(header, doc);
        ok = WriteFonts(header, fonts, true) && ok;
        ok = WriteDatabases(header, databases, true) && ok;
        ok = WriteAllColumns(header, columns) && ok;
        ok = WriteAllRows(header, rows) && ok;
        for (std::size_t i = 0; i < records.size(); ++i)
            ok = WriteRecord(header, records[i].get(), static_cast<int>(i)) && ok;
        ok = NewImageTable(header, images.Count()) && ok;
        for (int n = 1; n <= images.Count(); ++n) {
            ok = AppendImageData(header, *images.GetImage(n)) && ok;
            WriteImageEntry(header, *images.GetImage(n), n - 1);
        }
        return header.FlushChart(true) && ok;
    }

    SampleImageOwner owner;
    FontList fonts;
    DBInfoList databases;
    ColumnList columns;
    RowList rows;
    std::vector<std::unique_ptr<TagDoc>> records;
    ImageRefList images;
    PgData page;
    DateTime created, saved, third;
};

// Fingerprints of what a chart file holds, object by object, as the section readers give it:
// "title", "counter", "page", "dates", "column/i", "row/i", "font/i", "database/i",
// "record/i", "image/i". An object that cannot be read has no fingerprint.
std::map<std::string, std::string> ReadFingerprints(ChartDocHeader& header);
std::string RowFingerprint(const Row& row);
std::string ColumnFingerprint(const Column& column);
std::string FontFingerprint(const Font& font);
// What the sample chart itself holds, in the same form.
std::map<std::string, std::string> ExpectedFingerprints(SampleChart& chart);
