#pragma once
// What a records or picture window asks the chart view to print: the chart view prints for
// them, with its printer and page setup. The request goes to the document's views as
// notification 103 (kEventPrint); the notification's value carries the request's address for
// the time of the call only.

class Row;

struct PrintRequest {
    static constexpr int kRecord = 1; // the row's record

    Row* row = nullptr;
    int kind = 0;
};

inline long PrintRequestValue(const PrintRequest& request)
{
    return reinterpret_cast<long>(&request);
}

// The request a notification 103 carries; null for a value of 0.
inline const PrintRequest* PrintRequestOf(long value)
{
    return reinterpret_cast<const PrintRequest*>(value);
}
