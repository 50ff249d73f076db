#pragma once
// ChartDocView: what the chart document tells the windows that show it (the chart view, the
// record view, the image views). The document sends its event ids through NotifyViews; the
// views react as their own code says. Tests attach views that record the events.

// The event ids of the chart document's view notifications.
enum ChartDocEvent : int {
    kEventCommit = 5,        // the chart is being saved: views clear their undo and redo lists
    kEventTitle = 100,       // the window title changed
    kEventChartTitle = 101,  // the chart title changed: status texts are rebuilt
    kEventCanClose = 102,    // the document is about to ask whether to save
    kEventPrint = 103,
    kEventRowsColumns = 104, // rows or columns changed
    kEventRecordViewClosed = 105,
    kEventClose = 106,       // the document goes away: views close their windows
    kEventGoToRow = 109,
    kEventPreviousRow = 110,
    kEventNextRow = 111,
    kEventPublisherViewClosed = 113,
    kEventImageViewClosed = 114,
};

class ChartDocView {
public:
    virtual ~ChartDocView() = default;
    // One notification of the document; value carries the event's argument (a row number).
    virtual void DocumentNotify(int event, long value) = 0;
};
