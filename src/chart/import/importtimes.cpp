/*
 * Formats the collected import times as one message box, working out the averages from the sums
 * and the number of charted records.
 */
#include "chart/import/importtimes.h"

#include "platform/uiservices.h"

#include <string>

void ShowImportTimes(const ImportTimes& times)
{
    // Used only as the divisor, where 1 stands in for zero records; the text still prints the real
    // count. Division drops the remainder: 10 ms over 4 records shows 2.
    const std::uint64_t charted = times.charted > 0 ? static_cast<std::uint64_t>(times.charted) : 1;
    MessageBoxRequest request;
    request.caption = "Import Performance";
    request.text = "File scan time: " + std::to_string(times.scan) +
                   "\nNumber of records loaded: " + std::to_string(times.charted) +
                   "\nTotal import time (ms): " + std::to_string(times.total) +
                   "\nAverage extract time (ms): " + std::to_string(times.extractSum / charted) +
                   "\nLongest extract time (ms): " + std::to_string(times.extractMax) +
                   "\nAverage analyze time (ms): " + std::to_string(times.analyzeSum / charted) +
                   "\nLongest analyze time (ms): " + std::to_string(times.analyzeMax);
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
}
