/*
 * Adapts an open chart document to what the exporters ask for, passing on its columns, rows,
 * pictures and fonts by pointer rather than copying the chart. The chart must therefore outlive
 * both this object and what it hands out.
 */
#include "export/chartdocexporttarget.h"

#include "chart/document/chartdoc.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "records/document/tagdoc.h"
#include "records/patents/patentlinks.h"

ChartWalkSource ChartDocExportTarget::WalkSource()
{
    ChartWalkSource source;
    source.chart = &chart_;
    source.columns = &chart_.GetColumns();
    source.rows = &chart_.GetRows();
    // Both functions capture this, so the returned source must not be used after the target is
    // gone.
    source.readRecord = [this](const Row& row) { return chart_.GetRowRecord(row); };
    source.database = [this](int index) { return chart_.GetDatabase(index); };
    return source;
}

std::string ChartDocExportTarget::Title() const
{
    // Names "A, B" with the chart title "Results" give "A, B: Results"; without names the title
    // stands alone, and a null chart title adds nothing.
    std::string title = chart_.GetDatabaseNames(", ", 3).value_or("");
    if (!title.empty())
        title += ": ";
    if (const char* chartTitle = chart_.GetChartTitle())
        title += chartTitle;
    return title;
}

HtmlChartContext ChartDocExportTarget::HtmlContext()
{
    HtmlChartContext context;
    context.title = Title();
    context.fonts = chart_.GetFonts();
    context.colors = chart_.GetColorScheme();
    context.host = &chart_;
    context.images = &chart_.GetImages();
    context.linkPatentNumbers = ReadPatentLinksEnable();
    const gxApp* app = gxApp::Instance();
    // The Generator meta names the application as its messages name it.
    context.generator = app ? app->GetIdentity().MessageAppName() : Identity().MessageAppName();
    // Record numbers are on unless the settings file holds 0; without an application they are on
    // too.
    context.includeRecordNumbers = !app || GetPrivateProfileInt("HTMLExport", "IncludeRecordNumbers", 1, app->IniPath()) != 0;
    return context;
}

ImageRefList* ChartDocExportTarget::Images()
{
    return &chart_.GetImages();
}

int ChartDocExportTarget::VisibleRowCount()
{
    return chart_.GetRows().CountVisible();
}

bool ChartDocExportTarget::HasImages()
{
    return chart_.HasImages();
}
