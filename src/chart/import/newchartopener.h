#pragma once
// Where a finished import hands its new chart: the application opens the chart file by its
// path as a new untitled chart (a working copy opened in place). Tests observe it.

#include <filesystem>

class NewChartOpener {
public:
    virtual ~NewChartOpener() = default;
    // Takes over the chart file at path; true when it was opened.
    virtual bool OpenNewChart(const std::filesystem::path& path) = 0;
};
