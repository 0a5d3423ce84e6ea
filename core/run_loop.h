// The continuous run of the Start button (Command2_Click) over three small interfaces the
// window implements and tests fake: the host (phase buttons, phases, flags, delay, the reset
// at Start, whether the window is closing), a monotonic clock and an event pump that blocks
// until an event arrives or a deadline passes. The run resets, then performs passes while
// neither Fehler nor Abbruch is set: the read phase if "Lesen" is enabled, then the react
// phase if "Reagieren" is enabled, then the wait of the delay. It ends at once when the window
// is closing. A Start handled inside a wait is a nested call of runMachine on the same host.
#pragma once

#include <chrono>
#include <optional>

namespace bandomat {

using RunClock = std::chrono::steady_clock;

class RunHost {
public:
    virtual ~RunHost() = default;
    // Start's reset, in this order: txtSchritte "0" and Schrittzahl 0, the protocol emptied,
    // Abbruch and Fehler false, picStop hidden.
    virtual void resetForStart() = 0;
    virtual bool readEnabled() const = 0;  // Command3 "Lesen"
    virtual bool reactEnabled() const = 0; // Command4 "Reagieren"
    virtual void runReadPhase() = 0;       // Command3_Click
    virtual void runReactPhase() = 0;      // Command4_Click
    virtual bool fehler() const = 0;
    virtual bool abbruch() const = 0;
    // The delay in ms as set now (hscZeit, 1 to 1000); read anew on every repetition of a wait.
    virtual int delayMs() const = 0;
    // True once the window is closing or gone. Must stay callable until every run has returned.
    virtual bool closing() const = 0;
};

// A monotonic clock: a wait across midnight ends after its delay.
class Clock {
public:
    virtual ~Clock() = default;
    virtual RunClock::time_point now() const = 0;
};

// std::chrono::steady_clock.
class SteadyClock final : public Clock {
public:
    RunClock::time_point now() const override { return RunClock::now(); }
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles the pending events; when there are none, blocks until one arrives or the clock is
    // past `deadline`, whichever comes first. Must not return early without having handled an
    // event (no spinning). Any handler may run here, Start included.
    virtual void handleEventsUntil(RunClock::time_point deadline) = 0;
    // Handles the pending events and returns, blocking for none: a scroll's yield.
    virtual void handleEvents() { handleEventsUntil(RunClock::time_point{}); }
    // Sleeps until the clock has reached `until`, handling no events: a scroll's pause.
    virtual void sleepUntil(RunClock::time_point until);
};

// The loop test before every pass: go on only while Fehler and Abbruch are both false.
bool runGoesOn(const RunHost& host);

// The phases of one pass: the read phase if "Lesen" is enabled, then the react phase if
// "Reagieren" is enabled (at once so after a read without a stop).
void runPass(RunHost& host);

// The test of the wait that began at `t0`, with the delay as set now: the deadline while the
// clock is not yet strictly past it, nothing once the wait is over.
std::optional<RunClock::time_point> waitGoesOnUntil(const RunHost& host, RunClock::time_point t0,
                                                    const Clock& clock);

// The wait after a pass: t0 = now; repeatedly deadline = t0 + the live delay, over once the
// clock is strictly past it, otherwise the pump handles events until the deadline. Returns
// false when it ended because the window is closing.
bool waitDelay(RunHost& host, const Clock& clock, EventPump& pump);

enum class RunLoopExit {
    Finished, // the loop test failed (Fehler or Abbruch)
    Closing,  // the window is closing
};

// Command2_Click: the reset, then passes and waits until the loop test fails; a run of the
// driver (core/run_driver.h) of its own, waiting in `pump`.
RunLoopExit runMachine(RunHost& host, const Clock& clock, EventPump& pump);

} // namespace bandomat
