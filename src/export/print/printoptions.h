#pragma once
// What the Print dialog edits: whether the chart prints, which records print and in which
// record layout. The chart view keeps one set for the whole run (the remembered options),
// starts the Print command from it and stores the user's choice back.

struct PrintOptions {
    // The record modes; their values are the ids of the dialog's radio buttons.
    static constexpr int kNoRecords = 0;
    static constexpr int kCurrentRecord = 3333;
    static constexpr int kAllRecords = 3334;
    static constexpr int kRecordRange = 3335;
    // The "to" value that stands for "last".
    static constexpr int kLastRecord = 32000;

    bool chart = true;
    bool summary = false; // kept and copied, never offered
    int recordMode = kNoRecords;
    int from = 1; // first record number of the range, counting visible rows with records
    int to = kLastRecord;
    int style = 0; // position in the style list, handed on as the record layout index

    bool operator==(const PrintOptions&) const = default;
};

// The kinds of a print request (PrintRequest::kind): the Print command itself, the current
// record of the records window, the current record in the "Image only" layout of the picture
// browser.
namespace PrintRequestKind {
constexpr int kPrintCommand = 0;
constexpr int kCurrentRecord = 1;
constexpr int kImageOnly = 2;
} // namespace PrintRequestKind
