/*
 * Ties the stream name of each persistent model class to a factory that makes an empty object for
 * it.
 */
#include "chart/model/chartmodelhost.h"

#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"

namespace {

template <class T> void Add()
{
    StreamableRegistry::Instance().Register(T::kStreamableName,
                                            [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterChartModelStreamables()
{
    // Does not go through Add, which can only default-construct, because this factory passes
    // constructor arguments.
    StreamableRegistry::Instance().Register(CellEntry::kStreamableName, [] {
        return std::make_unique<CellEntry>(nullptr, 1);
    });
    Add<CellImage>();
    Add<ChartCell>();
    Add<Row>();
    Add<Column>();
    Add<PgData>();
}
