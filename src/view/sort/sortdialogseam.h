#pragma once
// What the chart view's sort operation asks of the Sort Rows dialog: to let the user edit the
// sort keys. The dialog edits only the SortOrder; the operation commits it and sorts. Tests
// answer it with a script; the chart window with the Qt dialog (SortDialog).

class SortOrder;

class SortDialogSeam {
public:
    virtual ~SortDialogSeam() = default;
    // True when the user pressed "&Sort", false for Cancel.
    virtual bool RunSortDialog(SortOrder& order) = 0;
};
