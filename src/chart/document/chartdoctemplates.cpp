/*
 * Makes a template from the chart's columns and page setup, and applies a template to the chart.
 * ApplyTemplate depends on its order: AddTemplateUserColumns first creates missing user columns
 * and rewrites the template's user tags to those of this chart, then OrderByTemplate matches
 * columns by tag and moves them, and ApplyTemplateColumn sets each one from its entry. User
 * columns are matched by title and the others by tag. The template passed in is changed along the
 * way.
 */
#include "chart/document/chartdoc.h"

#include "chart/sections/documentsection.h"
#include "chart/templates/charttemplate.h"

#include <cstdlib>
#include <cstring>
#include <map>

// Making a template from the chart and applying one to it.

namespace {

bool IsUserTag(const std::string& tag)
{
    return !tag.empty() && tag[0] == '^';
}

TemplateColumn TemplateColumnOf(const Column& column)
{
    TemplateColumn entry;
    entry.tag = column.GetTag() ? column.GetTag() : "";
    // Without a title the entry's title stays unset, and applying the template then leaves the
    // column's title alone.
    if (column.GetTitle())
        entry.title = column.GetTitle();
    entry.width = column.GetWidth();
    entry.sortRank = column.GetSortRank();
    entry.visible = column.IsVisible();
    const int type = column.GetSortType();
    // A column's sort type holds the direction in its sign, while the template keeps the two
    // apart: 2 becomes type 2 ascending, -2 becomes type 2 descending. Zero counts as not
    // ascending.
    entry.ascending = type >= 1;
    entry.sortType = type < 1 ? -type : type;
    entry.hasSortType = true;
    entry.extraWord = column.GetExtraWord();
    entry.hasExtraWord = true;
    entry.linkFullText = column.GetLinkFullText();
    return entry;
}

int TextLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

} // namespace

void ChartDoc::MakeTemplate(ChartTemplate& chartTemplate, bool allColumns)
{
    if (const char* key = GetTemplateKey())
        chartTemplate.SetDatabase(key);
    chartTemplate.SetColumnCount(0);
    for (int i = 0; i < columns_.Count(); ++i) {
        const Column& column = *columns_.GetColumn(i);
        // A hidden column that takes part in the sort is included too; without it the template
        // would lose a sort key.
        if (allColumns || column.IsVisible() || column.GetSortRank() > 0)
            chartTemplate.AddColumn(TemplateColumnOf(column));
    }
    chartTemplate.SetPageSetup(&page_);
}

// Tells beforehand whether AddTemplateUserColumns would want to create a column, without changing
// anything. Its test must stay the same as the one there.
bool ChartDoc::TemplateAddsColumns(const ChartTemplate& chartTemplate) const
{
    for (int i = 0; i < chartTemplate.GetColumnCount(); ++i) {
        const TemplateColumn& entry = *chartTemplate.GetColumn(i);
        if (IsUserTag(entry.tag) && entry.visible
            && !columns_.FindUserColumnByTitle(entry.title ? entry.title->c_str() : ""))
            return true;
    }
    return false;
}

int ChartDoc::AddTemplateUserColumns(ChartTemplate& chartTemplate)
{
    int added = 0;
    for (int i = 0; i < chartTemplate.GetColumnCount(); ++i) {
        TemplateColumn& entry = *chartTemplate.GetColumn(i);
        if (!IsUserTag(entry.tag))
            continue;
        const char* title = entry.title ? entry.title->c_str() : "";
        // The search is repeated for each entry, so it also covers columns added earlier in this
        // loop.
        Column* column = columns_.FindUserColumnByTitle(title);
        if (!column && entry.visible) {
            std::unique_ptr<Column> made = NewUserColumn(false);
            if (made) {
                made->SetTitle(title);
                column = AddColumn(std::move(made));
                column->SetGrowth(Column::kGrowthAppendAnew);
                column->SetModified(true);
                column->CreateCells(&rows_);
                ++added;
            }
        }
        // OrderByTemplate looks columns up by tag, so the entry takes the tag its column has in
        // this chart. An entry left without a column gets an empty tag.
        entry.tag = column && column->GetTag() ? column->GetTag() : "";
    }
    return added;
}

// The chart's columns in the template's order: each column the template places, followed by
// the columns after it that the template does not name; the unnamed columns before the first
// placed one come last. A template position is given to the first column that claims it, so
// a later column with the same tag follows like an unnamed one and is never lost. The column
// table's entries move with their columns, so that the stored columns keep their offsets.
// Returns the template position of each column in the new order (-1 for none).
std::vector<int> ChartDoc::OrderByTemplate(const ChartTemplate& chartTemplate)
{
    const int count = columns_.Count();
    std::vector<int> position(static_cast<std::size_t>(count), -1);
    std::vector<bool> claimed(static_cast<std::size_t>(chartTemplate.GetColumnCount()), false);
    for (int i = 0; i < count; ++i) {
        const int p = chartTemplate.IndexOfTag(columns_.GetColumn(i)->GetTag());
        if (p >= 0 && !claimed[static_cast<std::size_t>(p)]) {
            claimed[static_cast<std::size_t>(p)] = true;
            position[static_cast<std::size_t>(i)] = p;
        }
    }
    // The map's key order is the template order. For a template A, B, C and chart columns X, C, Y,
    // A, position is -1, 2, -1, 0; the groups are 0: A and 2: C, Y, with X leading. The new order
    // is A, C, Y, X, and the result is 0, 2, -1, -1.
    std::map<int, std::vector<int>> groups; // template position -> old indexes
    std::vector<int> leading;
    // The pointer may stay on one group while others are added, because the elements of a std::map
    // do not move.
    std::vector<int>* current = &leading;
    for (int i = 0; i < count; ++i) {
        if (position[static_cast<std::size_t>(i)] >= 0)
            current = &groups[position[static_cast<std::size_t>(i)]];
        current->push_back(i);
    }
    std::vector<int> order;
    for (const auto& [p, members] : groups)
        order.insert(order.end(), members.begin(), members.end());
    order.insert(order.end(), leading.begin(), leading.end());

    StreamTable* table = header_ ? header_->Table(kColumnTable) : nullptr;
    std::vector<std::int32_t> entries;
    std::vector<std::unique_ptr<Column>> taken;
    std::vector<int> placed;
    // All entries are copied out before the first Set below, which would otherwise overwrite some
    // not yet moved.
    for (int i = 0; i < count; ++i)
        entries.push_back(table ? table->Get(i) : 0);
    // Index 0 is right each time, as the remaining columns move down after a removal.
    for (int i = 0; i < count; ++i)
        taken.push_back(columns_.RemoveColumn(columns_.GetColumn(0), 0));
    for (int j = 0; j < count; ++j) {
        const int from = order[static_cast<std::size_t>(j)];
        columns_.AddColumn(std::move(taken[static_cast<std::size_t>(from)]));
        if (table)
            table->Set(entries[static_cast<std::size_t>(from)], j);
        placed.push_back(position[static_cast<std::size_t>(from)]);
    }
    return placed;
}

void ChartDoc::ApplyTemplateColumn(Column& column, const TemplateColumn* entry)
{
    // A column the template does not name is kept, but hidden and taken out of the sort.
    if (!entry) {
        column.SetVisible(false);
        column.SetSortRank(0);
        return;
    }
    column.SetVisible(entry->visible);
    // A negative width leaves the column's own width in place.
    if (entry->width >= 0)
        column.SetWidth(entry->width);
    column.SetSortRank(entry->sortRank);
    if (entry->hasSortType)
        column.SetSortType(entry->sortType);
    // The direction goes back into the sign, for sorting columns only: type 3 with ascending false
    // becomes -3. Taking the absolute value first stops an older sign from turning it round.
    if (entry->sortRank > 0) {
        const int kind = std::abs(column.GetSortType());
        column.SetSortType(entry->ascending ? kind : -kind);
    }
    if (entry->title) {
        // The difference must be measured before SetTitle replaces the old text. Going from "Name"
        // to "Full name" gives 9 - 4 = 5 characters of growth; a shorter title gives none.
        const int longer = static_cast<int>(entry->title->size()) - TextLength(column.GetTitle());
        if (column.SetTitle(entry->title->c_str()) && longer > 0)
            column.AddGrowth(longer);
    }
    if (entry->hasExtraWord)
        column.SetExtraWord(entry->extraWord);
    column.SetLinkFullText(entry->linkFullText);
}

void ChartDoc::ApplyTemplate(ChartTemplate& chartTemplate)
{
    const int added = AddTemplateUserColumns(chartTemplate);
    // New columns are written before the reordering, because OrderByTemplate moves table entries
    // along with their columns and the new ones need theirs by then. The rows are written as well,
    // since they have gained cells.
    if (added > 0 && header_) {
        WriteUserColumnCounter(*header_, userColumnCounter_);
        header_->GrowTable(kColumnTable, added);
        WriteColumns(false);
        WriteRows(false);
        FlushChart();
    }
    const std::vector<int> placed = OrderByTemplate(chartTemplate);
    for (int i = 0; i < columns_.Count(); ++i)
        ApplyTemplateColumn(*columns_.GetColumn(i), chartTemplate.GetColumn(placed[static_cast<std::size_t>(i)]));
    WriteColumns(false);
    if (const PgData* page = chartTemplate.GetPageSetup()) {
        page_ = *page;
        page_.growth = 1;
        WritePageSetup();
    }
    FlushChart();
    // A successful flush reaches only the working copy, so the chart still counts as changed until
    // it is saved to its document.
    dirty_ = true;
}
