// Selecting the columns of the combined chart: every source column finds or makes its
// combined column, by title for the user's own columns and by (group-mapped) tag for the
// others, and each chart gets the map from its column ids to the combined ones.
#include "chart/combine/merger.h"

#include "chart/sections/columnsection.h"
#include "records/statusdialog.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kDbNameTag = "#DBNAME";
constexpr const char* kRowStatusTag = "#ROWSTAT";
constexpr int kProgramColumnWidth = 100;

bool IsUserTag(const char* tag)
{
    return tag && tag[0] == '^';
}

// Number 7 gives "^07" and 120 gives "^120"; the width is a minimum, and the buffer has room for
// the digits of any 32-bit int.
std::string UserColumnTag(int number)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "^%02d", number);
    return tag;
}

} // namespace

// Charts are taken in order, so the columns of chart 0 come first and later charts add theirs
// behind. The maps made here are needed by LoadVersions.
bool Merger::SelectColumns(int end)
{
    if (progress_)
        progress_->SetMessage("Selecting columns...");
    const int begin = progress_ ? progress_->GetProgress() : 0;
    userColumnCounter_ = 0;
    columnMaps_.assign(static_cast<std::size_t>(chartCount_), {});
    for (int i = 0; i < chartCount_; ++i) {
        SelectChartColumns(i);
        SetProgress(begin + (end - begin) * (i + 1) / chartCount_);
    }
    return true;
}

void Merger::SelectChartColumns(int chart)
{
    // The code of the chart's first database is used for mapping the tags of the whole chart; if
    // it has none, an empty code is passed.
    const mergeDBInfoMap* first = FindDBInfoMap(chart, 0);
    const char* known = first && first->merged ? first->merged->GetDBCode() : nullptr;
    const std::string code = known ? known : "";
    ColumnList read;
    ReadColumns(*files_[chart], read);
    // The map is indexed by column id, and ids may have gaps. Three columns with ids 0, 1 and 5
    // give six places, of which 2, 3 and 4 stay -1, so that LoadVersions drops cells found there.
    int highestId = read.Count() - 1;
    for (int k = 0; k < read.Count(); ++k)
        highestId = std::max(highestId, read.GetColumn(k)->GetColumnId());
    std::vector<int>& map = columnMaps_[chart].ids;
    map.assign(static_cast<std::size_t>(highestId + 1), -1);

    for (int k = 0; k < read.Count(); ++k) {
        const Column& source = *read.GetColumn(k);
        const char* tag = source.GetTag() ? source.GetTag() : "";
        std::string key = tag;
        // Tags starting with '^' or '#' bypass the group mapping, and a tag the group does not map
        // keeps its own name as key.
        if (tag[0] != '^' && tag[0] != '#' && group_) {
            std::string mapped;
            if (group_->MapColumnTag(code.c_str(), tag, mapped))
                key = mapped;
        }
        // User tags are just running numbers, so "^01" can mean different columns in two charts;
        // that is why the title decides for them.
        Column* combined = IsUserTag(tag) ? columns_.FindUserColumnByTitle(source.GetTitle())
                                          : columns_.FindByTag(key.c_str());
        // Two user columns of one chart with the same title stay two columns: one cell would
        // otherwise be put over the other and the user's text lost.
        if (combined && IsUserTag(tag) &&
            std::find(map.begin(), map.end(), combined->GetColumnId()) != map.end())
            combined = nullptr;
        if (!combined)
            combined = AddCombinedColumn(source, key, chart);
        if (source.GetColumnId() >= 0)
            map[static_cast<std::size_t>(source.GetColumnId())] = combined->GetColumnId();
        // The first match in chart 0 settles where the database name and row status columns are.
        if (chart == 0) {
            if (key == kDbNameTag && !addDbNameColumn_ && dbNameColumn_ < 0)
                dbNameColumn_ = combined->GetColumnId();
            if (key == kRowStatusTag && rowStatusColumn_ < 0)
                rowStatusColumn_ = combined->GetColumnId();
            // The added database column goes directly behind the base chart's first column. The
            // call after the loop covers a base chart without columns.
            if (k == 0 && addDbNameColumn_)
                AddDbNameColumn();
        }
    }
    if (chart == 0) {
        if (addDbNameColumn_ && dbNameColumn_ < 0)
            AddDbNameColumn();
        if (rowStatusColumn_ < 0)
            AddRowStatusColumn();
    }
}

Column* Merger::AddCombinedColumn(const Column& source, const std::string& key, int chart)
{
    auto column = std::make_unique<Column>();
    column->CopyFrom(&source);
    const bool user = IsUserTag(source.GetTag());
    // User columns are numbered anew across the charts, since their old tags could collide.
    column->SetTag(user ? UserColumnTag(++userColumnCounter_).c_str() : key.c_str());
    // The id equals the position in columns_. MakeCell and LoadVersions rely on this when they use
    // one number for both.
    column->SetColumnId(columns_.Count());
    // Columns that a later chart brings in start hidden and take no part in the sorting.
    if (chart > 0) {
        column->SetVisible(false);
        column->SetSortRank(0);
    }
    return columns_.AddColumn(std::move(column));
}

int Merger::AddProgramColumn(const char* tag, const char* title, bool visible)
{
    ColumnSpec spec;
    spec.tag = tag;
    spec.title = title;
    spec.width = kProgramColumnWidth;
    spec.sortType = 1;
    spec.visible = visible ? 1 : 0;
    const int id = columns_.Count();
    columns_.AddColumn(std::make_unique<Column>(spec, id, 0));
    return id;
}

void Merger::AddDbNameColumn()
{
    dbNameColumn_ = AddProgramColumn(kDbNameTag, "Database", true);
}

void Merger::AddRowStatusColumn()
{
    rowStatusColumn_ = AddProgramColumn(kRowStatusTag, "Row Status", false);
}
