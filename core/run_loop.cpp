// The run of Start: the loop test, the passes and the wait of the delay.
#include "core/run_loop.h"

namespace bandomat {

bool runGoesOn(const RunHost& host) {
    return !host.fehler() && !host.abbruch();
}

void runPass(RunHost& host) {
    if (host.readEnabled()) {
        host.runReadPhase();
    }
    if (host.closing()) {
        return;
    }
    if (host.reactEnabled()) {
        host.runReactPhase();
    }
}

bool waitDelay(RunHost& host, const Clock& clock, EventPump& pump) {
    const RunClock::time_point t0 = clock.now();
    for (;;) {
        if (host.closing()) {
            return false;
        }
        // The delay is read anew on every repetition, so a changed delay acts in this wait.
        const RunClock::time_point deadline = t0 + std::chrono::milliseconds(host.delayMs());
        if (clock.now() > deadline) {
            return true;
        }
        pump.handleEventsUntil(deadline);
    }
}

RunLoopExit runMachine(RunHost& host, const Clock& clock, EventPump& pump) {
    if (host.closing()) {
        return RunLoopExit::Closing;
    }
    host.resetForStart();
    while (runGoesOn(host)) {
        if (host.closing()) {
            return RunLoopExit::Closing;
        }
        runPass(host);
        if (host.closing() || !waitDelay(host, clock, pump)) {
            return RunLoopExit::Closing;
        }
    }
    return RunLoopExit::Finished;
}

} // namespace bandomat
