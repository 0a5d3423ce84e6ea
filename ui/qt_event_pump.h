// Waiting in the window without spinning a core. QtEventPump is the run's EventPump: it handles
// the pending events and, when there are none, blocks in the event loop until one arrives or
// the deadline passes (a precise single-shot timer set to the remaining time wakes it).
// sleepAtLeast is the pause of a scrolling pass: it sleeps, handles no events, and returns only
// once the time has passed on the steady clock.
#pragma once

#include "core/run_loop.h"

#include <QTimer>

#include <chrono>

namespace bandomat {

class QtEventPump final : public EventPump {
public:
    QtEventPump();
    void handleEventsUntil(RunClock::time_point deadline) override;

private:
    QTimer wake_; // fires at the deadline, so the blocking wait returns by then
};

// Sleeps until at least `pause` has passed on std::chrono::steady_clock.
void sleepAtLeast(std::chrono::nanoseconds pause);

} // namespace bandomat
