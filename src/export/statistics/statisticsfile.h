#pragma once
// The statistics file: a CSV text of two quoted fields per line, the column's title over
// "Count" and then one line per value with its count, separated by the user's list separator.

#include "export/statistics/countlist.h"

#include <string>

// The whole file's text. A double quote inside a title or value is doubled, so that the file
// reads back as the values that were counted.
std::string StatisticsCsvText(const std::string& title, const CountList& counts, const std::string& separator);
