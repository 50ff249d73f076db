/*
 * Builds a chart with repeatable contents and leaves it as a file at a path the caller chooses.
 * The first function fills the header it is given: document data, fonts, databases and columns,
 * then a row table of the full size, then the rows one by one, each followed by its record, and a
 * flush at the end. The second owns the header, closes its streams, copies its file to the path
 * and removes the original. Failed writes are gathered in one flag, which the second function
 * turns into an exception.
 */
#pragma once
// A generated chart file as an import writes it: 10,000 rows of 30 columns of one-line and
// multi-line cells and one record per row, for the benchmarks that open charts.

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace benchcharts {

constexpr int kRows = 10'000;
constexpr int kColumns = 30;

// The chart file as an import writes it.
inline bool WriteGeneratedChart(ChartDocHeader& header)
{
    FontList fonts(false);
    DBInfoList databases;
    DBInformation* db = databases.AddNew();
    db->SetDBCode("WPIDS");
    db->SetDBName("Patent index");
    ColumnList columns;
    for (int c = 0; c < kColumns; ++c) {
        ColumnSpec spec;
        spec.tag = "F" + std::to_string(c);
        spec.title = "Field " + std::to_string(c);
        spec.width = 120;
        columns.AddColumn(std::make_unique<Column>(spec, c, c));
    }
    PgData page;
    DocumentSection doc;
    doc.title = "Benchmark chart";
    doc.pageSetup = &page;
    doc.recordCount = kRows;
    // From here on the call stands left of && so that it still runs after an earlier failure,
    // while one failure keeps ok false to the end.
    bool ok = WriteDocumentSection(header, doc);
    ok = WriteFonts(header, fonts, true) && ok;
    ok = WriteDatabases(header, databases, true) && ok;
    ok = WriteAllColumns(header, columns) && ok;
    ok = NewRowTable(header, kRows) && ok;
    std::mt19937 rng(225);
    for (int r = 0; r < kRows; ++r) {
        Row row;
        // Keys count from 1 while the row and its record are stored at index r, from 0: the row at
        // index 0 has key 1.
        row.SetRecordKey(r + 1);
        for (int c = 0; c < kColumns; ++c) {
            std::string text = "EP" + std::to_string(1000000 + rng() % 900000) + " A1";
            // Ten columns (1, 4, up to 28) get one to four further lines. The limit is drawn anew
            // at each check, so moving it out of the loop would change the random sequence and
            // with it the later texts.
            if (c % 3 == 1)
                for (int line = 0; line < 1 + static_cast<int>(rng() % 4); ++line)
                    text += "\nline " + std::to_string(line) + " of a longer field of the record";
            row.AddTextCell(text.c_str());
        }
        ok = AppendRow(header, row, r) && ok;
        TagDoc record;
        record.SetAccession(("2026-" + std::to_string(100000 + r)).c_str());
        record.AddItem(std::make_unique<TagItem>("TI", "A method for the making of a compound"));
        record.AddItem(std::make_unique<TagItem>("PA", "Vorlin Solutions"));
        ok = WriteRecord(header, &record, r) && ok;
    }
    return header.FlushChart(true) && ok;
}

// The generated chart written to path (a chart file of its own, not a working copy).
inline void WriteGeneratedChartFile(const std::filesystem::path& path)
{
    ChartDocHeader header;
    if (!WriteGeneratedChart(header))
        throw std::runtime_error("the chart file could not be written");
    // The streams are closed before the file is copied by its path, and the original is removed
    // only once the copy has succeeded.
    header.CloseStreams();
    if (!CopyChartFile(header.Path().c_str(), path.c_str(), false))
        throw std::runtime_error("the chart file could not be copied");
    std::filesystem::remove(header.Path());
}

} // namespace benchcharts
