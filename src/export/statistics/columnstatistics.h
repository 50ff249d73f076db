#pragma once
// Column statistics: how often each value occurs in one column of a chart's visible rows,
// written as a two-column CSV file that is then opened on the desktop or named in a message.
// A column of International Patent Classification codes (tag "IC" or "/QIRN/IC") is counted
// code by code at a chosen level of detail; any other column is split into values by a chosen
// separator. Nothing in the chart changes.
//
// Module files: statisticsdialogs.h (the questions asked first), countlist.h (the counts),
// statisticsfile.h (the file's text), this file (the whole job).

#include "export/statistics/countlist.h"
#include "export/statistics/statisticsdialogs.h"

#include <string>
#include <vector>

class ChartDoc;

class ColumnStatistics {
public:
    explicit ColumnStatistics(ChartDoc& document);

    // The column, the options and the file are asked for, then the values counted and the file
    // written. A cancelled question ends the run with nothing written; false then, and when
    // the file could not be written (which the user is told).
    bool Run(StatisticsDialogs& dialogs);

    bool ChooseColumn(StatisticsDialogs& dialogs);
    bool ChooseOptions(StatisticsDialogs& dialogs);
    // The save dialog "Save statistics as..." with its launch box.
    bool ChooseFile();
    // Counts the chosen column and writes the file; false when it could not be written.
    bool CountAndWrite();

    // Counting one cell's text.
    void CountValue(const std::string& text) { counts_.CountValue(text); }
    void CountIpcCodes(const std::string& cellText);
    void CountCell(const std::string& cellText);

    // The columns the user may choose from, in column-list order.
    static std::vector<StatisticsColumn> OfferedColumns(ChartDoc& document);
    static bool IsIpcTag(const std::string& tag);

    // What a run chose; set directly by callers that need no questions.
    StatisticsColumn column;
    StatisticsSeparator separator = StatisticsSeparator::kLines;
    bool ipc = false;
    bool allCodes = true;
    IpcLevel level = IpcLevel::kSubclass;
    std::string outputPath;
    bool launch = true;

    const CountList& Counts() const { return counts_; }

private:
    // Tells the user that the file is written (opening it when asked for) or that it is not.
    void ReportWritten(bool written) const;

    ChartDoc& document_;
    CountList counts_;
};
