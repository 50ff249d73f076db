/*
 * Run executes work directly unless other work is still running, in which case it joins the queue.
 * Each posted drain takes one entry and passes it through Run again, whose end posts the next
 * drain, so the queue empties in order without nesting.
 */
#include "view/ui/window/commandgate.h"

#include <QObject>
#include <QTimer>

CommandGate::CommandGate(QObject* context) : context_(context) {}

void CommandGate::Run(std::function<void()> work)
{
    if (running_) {
        waiting_.push_back(std::move(work));
        return;
    }
    // The destructor clears the flag and posts the drain even when work throws.
    struct Running {
        CommandGate& gate;
        explicit Running(CommandGate& g) : gate(g) { gate.running_ = true; }
        ~Running()
        {
            gate.running_ = false;
            if (!gate.waiting_.empty())
                gate.PostDrain();
        }
    } running(*this);
    work();
}

void CommandGate::PostDrain()
{
    if (drainPosted_)
        return;
    drainPosted_ = true;
    QTimer::singleShot(0, context_, [this] { Drain(); });
}

void CommandGate::Drain()
{
    drainPosted_ = false;
    // Reached from a nested event loop of running work: the work's end posts again.
    if (running_ || waiting_.empty())
        return;
    std::function<void()> next = std::move(waiting_.front());
    waiting_.pop_front();
    Run(std::move(next));
}
