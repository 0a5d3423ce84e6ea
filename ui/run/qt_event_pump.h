// Waiting in the window without spinning a core. QtEventPump is the run's EventPump: it handles
// the pending events and, when there are none, blocks in the event loop until one arrives or
// the deadline passes (a precise single-shot timer set to the remaining time wakes it). While
// a pump exists the thread's timer slack is at its smallest, so a wait of 1 ms ends on time.
// handleEvents is a scrolling pass's yield; its pause, sleepUntil, is sleepAtLeast: it sleeps,
// handles no events, and returns only once the time has passed on the steady clock.
#pragma once

#include "core/run_loop.h"

#include <QTimer>

#include <chrono>

namespace bandomat {

class QtEventPump final : public EventPump {
public:
    QtEventPump();
    ~QtEventPump() override;
    QtEventPump(const QtEventPump&) = delete;
    QtEventPump& operator=(const QtEventPump&) = delete;
    void handleEventsUntil(RunClock::time_point deadline) override;
    void handleEvents() override;                         // QCoreApplication::processEvents()
    void sleepUntil(RunClock::time_point until) override; // sleepAtLeast, no events

private:
    QTimer wake_;    // fires at the deadline, so the blocking wait returns by then
    int savedSlack_; // the thread's timer slack before this pump, given back after it
};

// Sleeps until at least `pause` has passed on std::chrono::steady_clock.
void sleepAtLeast(std::chrono::nanoseconds pause);

} // namespace bandomat
