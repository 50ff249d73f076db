#pragma once
// ReaderProgress: the progress and stop handling shared by every reader's scan and extract
// loops. A reader makes one at the start of its loop with the import's progress dialog (or
// null) and the input's size, and after each record or token calls Step with the input
// position it reached:
//
//     ReaderProgress progress(status, texter.Size());
//     while (...) {
//         ...append the record's locator...
//         if (progress.Step(texter.ItemEnd()))
//             return -1; // the user confirmed Stop; the locators made so far stay
//     }
//
// The gauge takes the share of the bar left from the dialog's value at the start (p0):
// p0 + position * (100 - p0) / size, in 64-bit arithmetic, never moving back.

#include <cstdint>

class StatusDialog;

class ReaderProgress {
public:
    // status may be null: then Step shows nothing, pumps nothing and never stops.
    ReaderProgress(StatusDialog* status, std::int64_t size);

    // Moves the gauge to position's share, lets waiting user-interface events be handled
    // (where the Stop button is pressed) and returns whether the user confirmed Stop.
    bool Step(std::int64_t position);
    // Whether the user confirmed Stop, without pumping.
    bool Stopped() const;

    int Base() const { return base_; }
    int Shown() const { return shown_; }

    // base + position * (100 - base) / size, with base kept to 0..100, position to 0..size,
    // and base for an empty size; never overflows, whatever the sizes.
    static int Percent(int base, std::int64_t position, std::int64_t size);

    // Lets waiting user-interface events be handled; readers call it now and then during long
    // work without a progress dialog too (Recognize: every 150 items).
    static void PumpWaitingMessages();

private:
    StatusDialog* status_;
    std::int64_t size_;
    int base_ = 0;
    int shown_ = 0;
};
