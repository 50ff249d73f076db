#pragma once
// The chart's side of the column plan: the planned columns made into the chart's column list,
// and a chart template's columns as the plan applies them.

#include "chart/planning/columndesignset.h"

#include <vector>

class ChartTemplate;
class ColumnList;

// A column for every planned column, in plan order, each with its planned cell position.
void AddPlannedColumns(const std::vector<PlannedColumn>& planned, ColumnList& columns);

// The template's columns in template order.
std::vector<TemplateColumnChoice> TemplateChoices(const ChartTemplate& chartTemplate);
