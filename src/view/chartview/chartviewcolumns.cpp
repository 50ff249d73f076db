// The chart view's column operations: adding a user column and the order and visibility of
// all columns (Display Columns and its undo).

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/displayfailure.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/listorder.h"
#include "view/layout/ordersnapshot.h"
#include "view/undo/uncoladd.h"
#include "view/undo/uncolopt.h"

#include <unordered_map>

namespace {

StreamTable* ColumnTable(ChartDoc& document)
{
    return document.GetChartFile() ? document.GetChartFile()->Table(kColumnTable) : nullptr;
}

// Puts the columns into the array's order, with their table entries, and gives each the
// array's visibility; false (nothing changed) for an array that does not fit the columns.
bool ArrangeColumns(ChartDoc& document, const ColumnOptionArray& options)
{
    ColumnList& columns = document.GetColumns();
    const std::vector<int> sources = options.SourcesByTarget();
    if (options.Count() != columns.Count() || sources.size() != static_cast<std::size_t>(columns.Count()))
        return false;
    const OrderSnapshot snapshot = OrderSnapshot::OfColumns(columns, ColumnTable(document));
    std::vector<Column*> order;
    std::vector<std::int32_t> entries;
    for (int source : sources) {
        order.push_back(snapshot.At(source).column);
        entries.push_back(snapshot.At(source).tableEntry);
    }
    if (!ReorderColumns(columns, order))
        return false;
    StoreTableEntries(ColumnTable(document), entries);
    for (std::size_t k = 0; k < sources.size(); ++k)
        order[k]->SetVisible(options.At(sources[k]).visible);
    return true;
}

} // namespace

bool ChartView::AddColumn(int position, bool remove, int direction)
{
    ColumnList& columns = document_.GetColumns();
    ChartDocHeader* file = document_.GetChartFile();
    GridLayout& grid = host_.Grid();
    if (!remove) {
        // The column is made before anything else changes, so that a column that cannot be
        // made leaves no table entry, grid column or counter step behind.
        std::unique_ptr<Column> made;
        try {
            made = document_.NewUserColumn(true);
        } catch (const std::exception&) {
        }
        if (!made)
            return false;
        if (file && !file->GrowTable(kColumnTable, 1)) {
            document_.AdjustUserColumnCount(-1);
            return false;
        }
        position = columns.Count();
        BeginUpdate();
        grid.InsertColumn(position);
        Column* column = document_.AddColumn(std::move(made));
        column->SetGrowth(Column::kGrowthAppendAnew);
        column->CreateCells(&document_.GetRows());
        LoadColumn(*column, position);
        grid.RebuildColumns(columns.Count(), RebuildMode::kToEnd);
        EndUpdate();
        document_.SetDocumentModified();
        document_.WriteColumn(column, position);
    } else {
        Column* column = columns.GetColumn(position);
        if (!column)
            return false;
        if (file)
            file->RemoveTableEntry(kColumnTable, position);
        BeginUpdate();
        RowList& rows = document_.GetRows();
        for (int r = 0; r < rows.Count(); ++r) {
            Row* row = rows.GetRow(r);
            if (ChartCell* cell = row->GetCell(column->GetColumnId())) {
                row->RemoveCell(cell, 2);
                row->SetModified(true);
            }
        }
        document_.DeleteUserColumn(column);
        grid.DeleteColumn(position);
        grid.RebuildColumns(columns.Count(), RebuildMode::kToEnd);
        EndUpdate();
        document_.SetDocumentModified();
    }
    PushUndo(std::make_unique<unColAdd>(position, !remove), direction);
    document_.WriteRows(false);
    document_.FlushChart();
    return true;
}

bool ChartView::SetColumnOptions(const ColumnOptionArray* options, LayoutDialogs* dialogs, int direction)
{
    ColumnList& columns = document_.GetColumns();
    // Where every column is now: read back for each column after the change, it gives the
    // array that undoes the change.
    std::unordered_map<const Column*, ColumnOption> priorOf;
    for (int i = 0; i < columns.Count(); ++i)
        priorOf.emplace(columns.GetColumn(i), ColumnOption{i, columns.GetColumn(i)->IsVisible()});
    bool applied = false;
    try {
        if (options) {
            applied = ArrangeColumns(document_, *options);
            if (applied)
                RebuildDisplay();
        } else if (dialogs) {
            applied = dialogs->DisplayColumns(document_);
        }
    } catch (...) {
        ReportDisplayFailure(DisplayPart::Columns, std::current_exception());
    }
    if (!applied)
        return false;
    std::vector<ColumnOption> inverse;
    bool same = true;
    for (int i = 0; i < columns.Count(); ++i) {
        const Column* column = columns.GetColumn(i);
        const ColumnOption prior = priorOf[column];
        inverse.push_back(prior);
        same = same && prior.position == i && prior.visible == column->IsVisible();
    }
    // Apply without any change is no edit.
    if (same)
        return false;
    document_.WriteColumns(false);
    document_.FlushChart();
    document_.SetDocumentModified();
    PushUndo(std::make_unique<unColOpt>(ColumnOptionArray(std::move(inverse))), direction);
    return true;
}
