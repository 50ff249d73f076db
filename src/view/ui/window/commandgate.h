#pragma once
// Keeps the chart window's work from nesting: a command, a menu choice or a message of the
// grid that arrives while another one runs (a dialog's or a progress window's event loop lets
// it through) is not run inside the first; it waits in order and runs from the event loop
// once the running work has ended.

#include <deque>
#include <functional>

class QObject;

class CommandGate {
public:
    // context: the object whose event loop turn runs the waiting work (it must outlive the gate
    // or take the posted calls with it).
    explicit CommandGate(QObject* context);

    // Runs work at once when nothing runs, else queues it.
    void Run(std::function<void()> work);
    bool IsRunning() const { return running_; }
    std::size_t Waiting() const { return waiting_.size(); }

private:
    void PostDrain();
    void Drain();

    QObject* context_;
    bool running_ = false;
    bool drainPosted_ = false;
    std::deque<std::function<void()>> waiting_;
};
