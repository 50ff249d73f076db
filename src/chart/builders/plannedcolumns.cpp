/*
 * Copies column data between the plan and the chart in both directions. Planned columns become
 * Column objects that the column list takes over, and a template's columns become plain choices
 * that the plan can apply.
 */
#include "chart/builders/plannedcolumns.h"

#include "chart/columns/column.h"
#include "chart/templates/charttemplate.h"

#include <memory>

void AddPlannedColumns(const std::vector<PlannedColumn>& planned, ColumnList& columns)
{
    for (const PlannedColumn& plan : planned) {
        ColumnSpec spec;
        spec.title = plan.header;
        spec.tag = plan.tag;
        spec.width = plan.width;
        spec.sortType = plan.sortType;
        spec.visible = plan.visible ? 1 : 0;
        auto column = std::make_unique<Column>(spec, plan.id, 0);
        column->SetWidth(plan.width);
        column->SetSortType(plan.sortType);
        column->SetVisible(plan.visible);
        column->SetOccurrences(plan.occurrences);
        // A column whose plan holds no link setting keeps the one that Column starts with.
        if (plan.hasLinkFullText)
            column->SetLinkFullText(plan.linkFullText);
        columns.AddColumn(std::move(column));
    }
}

std::vector<TemplateColumnChoice> TemplateChoices(const ChartTemplate& chartTemplate)
{
    std::vector<TemplateColumnChoice> choices;
    for (int i = 0; i < chartTemplate.GetColumnCount(); ++i) {
        const TemplateColumn* column = chartTemplate.GetColumn(i);
        // Missing template columns are skipped, so the result can be shorter than
        // GetColumnCount(), and a position in it need not be the column's position in the
        // template.
        if (!column)
            continue;
        TemplateColumnChoice choice;
        choice.tag = column->tag;
        choice.title = column->title;
        choice.width = column->width;
        choice.visible = column->visible;
        choice.linkFullText = column->linkFullText;
        choices.push_back(std::move(choice));
    }
    return choices;
}
