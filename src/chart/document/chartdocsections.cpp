#include "chart/document/chartdoc.h"

#include "chart/sections/columnsection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/rowsection.h"

// The section writers on the document's own objects and working copy. None flushes: the
// caller ends its change with FlushChart.

void ChartDoc::WriteColumns(bool all)
{
    if (header_)
        ::WriteColumns(*header_, columns_, all);
}

void ChartDoc::WriteColumn(Column* column, int index)
{
    if (header_ && column)
        ::WriteColumn(*header_, *column, index);
}

void ChartDoc::WriteRows(bool all)
{
    if (header_)
        ::WriteRows(*header_, rows_, all);
}

void ChartDoc::WriteRowHeaders(bool all)
{
    if (header_)
        ::WriteRows(*header_, rows_, all, true);
}

void ChartDoc::WriteRowAt(int index)
{
    WriteRow(rows_.GetRow(index), index);
}

void ChartDoc::WriteRow(Row* row, int index)
{
    if (header_ && row)
        ::WriteRow(*header_, *row, index);
}

void ChartDoc::WriteRowHeader(Row* row, int index)
{
    if (header_ && row)
        ::WriteRowHeader(*header_, *row, index);
}

void ChartDoc::WriteFonts()
{
    if (header_ && fonts_ && fonts_->IsModified()) {
        ::WriteFonts(*header_, *fonts_, false);
        fonts_->ClearModified();
    }
}

void ChartDoc::WritePageSetup()
{
    colors_->DeriveMode();
    if (header_)
        ::WritePageSetup(*header_, page_);
}

void ChartDoc::WriteImages()
{
    if (header_)
        ::WriteImages(*header_, &images_);
}

bool ChartDoc::FlushChart()
{
    return header_ && header_->FlushChart(true);
}
