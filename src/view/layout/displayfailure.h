#pragma once
// The message of a failure raised while the row or column display is rebuilt (the Display
// Rows or Display Columns dialog, a template, the grid): a beep, then a message captioned
// "Chart View" that names what could not be shown. The operation then finishes as far as it
// got, so the chart and its undo list stay in step.

#include <exception>

enum class DisplayPart { Rows, Columns };

// Reports the exception being handled (call from a catch block).
void ReportDisplayFailure(DisplayPart part, const std::exception_ptr& failure);
// The message text for a failure code (0: a failure without code).
const char* DisplayFailureFormat(DisplayPart part, int code);
