/*
 * Fills the stamp from the process id, the document's address and the chart file's stamp; without
 * a chart file, that last part stays 0.
 */
#include "view/clipboard/chartstamp.h"

#include "chart/document/chartdoc.h"

#include <unistd.h>

ChartStamp MakeChartStamp(const ChartDoc& document)
{
    ChartStamp stamp;
    stamp.process = static_cast<std::uint64_t>(::getpid());
    stamp.document = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&document));
    if (const ChartDocHeader* file = document.GetChartFile())
        stamp.file = file->Stamp();
    return stamp;
}
