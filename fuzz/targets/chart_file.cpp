// A chart file opened in place and every section read: the header and its tables, the
// document section, columns, rows, records, fonts, database definitions and pictures.

#include "fuzzinput.h"

#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfileformat.h"
#include "chart/fonts/font.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "platform/pstream.h"
#include "platform/xgrallixexception.h"
#include "records/definitions/dbinfolist.h"
#include "records/document/tagdoc.h"
#include "records/images/imagereflist.h"
#include "records/document/recordstreamables.h"

#include <stdexcept>

namespace {

// Each input is written to a file, opened as one ChartDocHeader and passed by reference through
// the section readers in turn. Setup registers the record and chart model classes once, before the
// first input. The row and record loops take their bounds from the header's tables; a table the
// header does not have counts as capacity 0, so its loop makes no calls.
int Capacity(ChartDocHeader& header, int table)
{
    const StreamTable* t = header.Table(table);
    return t ? t->Capacity() : 0;
}

// An exception from one reader skips those after it: if ReadColumns throws, no row, record, font,
// database or picture is read.
void ReadEverything(ChartDocHeader& header)
{
    ReadFirstString(header);
    ReadChartTitle(header);
    ReadUserColumnCounter(header);
    ReadPageSetup(header);
    ReadChartDates(header);
    ColumnList columns;
    ReadColumns(header, columns);
    // Capacity is asked again before each pass; a result of 3 gives rows 0, 1 and 2.
    for (int i = 0; i < Capacity(header, kRowTable); ++i)
        ReadRow(header, i);
    for (int i = 0; i < Capacity(header, kRecordTable); ++i)
        ReadRecord(header, i);
    FontList fonts(false);
    ReadFonts(header, fonts);
    DBInfoList databases;
    ReadDatabases(header, databases);
    ImageRefList images;
    ReadImages(header, images);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    FuzzSetUp((*argv)[0], true);
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto path = FuzzWriteFile("input.chp", data, size);
    // Just these two exception types count as an ordinary refusal of the input; any other leaves
    // the function and libFuzzer reports a crash.
    try {
        ChartDocHeader header(path.c_str(), true);
        ReadEverything(header);
    } catch (const XGrallixException&) {
    } catch (const XStreamError&) {
    }
    return 0;
}
