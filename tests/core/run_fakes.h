// Fakes for the run loop: a clock that stands still until the pump moves it, an event pump
// playing a script of timed events, and a window over a headless machine that notes the time
// of every read phase.
#pragma once

#include "core/headless_run.h"
#include "core/run_loop.h"
#include "tests/support/rules.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

namespace bandomat::testing {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using test_support::setRule;

struct FakeClock : Clock {
    RunClock::time_point t{};
    RunClock::time_point now() const override { return t; }
    nanoseconds elapsed() const { return t - RunClock::time_point{}; }
};

inline RunClock::time_point at(nanoseconds since) {
    return RunClock::time_point{} + since;
}

// Each call handles the next scripted event if it comes before the deadline (the clock jumps
// to its time), else sleeps until the clock is 1 ns past the deadline. The script is popped
// before an event runs, so an event may start a nested run that pumps on.
struct ScriptedPump : EventPump {
    struct Event {
        nanoseconds when;
        std::function<void()> action;
    };
    explicit ScriptedPump(FakeClock& c) : clock(c) {}

    FakeClock& clock;
    std::deque<Event> script;
    int calls = 0;

    void handleEventsUntil(RunClock::time_point deadline) override {
        ++calls;
        if (!script.empty() && at(script.front().when) <= deadline) {
            const Event event = script.front();
            script.pop_front();
            clock.t = std::max(clock.t, at(event.when));
            event.action();
            return;
        }
        clock.t = std::max(clock.t, deadline + nanoseconds(1));
    }
};

struct FakeWindow : HeadlessRun {
    FakeWindow(Machine& m, const FakeClock& c) : HeadlessRun(m), clock(c) {}
    const FakeClock& clock;
    std::vector<nanoseconds> readTimes;

    void runReadPhase() override {
        readTimes.push_back(clock.elapsed());
        HeadlessRun::runReadPhase();
    }
};

// State 1 on "1": print "1", right, state 1. On the blank: print "1" and halt. The tape holds
// "1" in `ones` cells from cell 50 on, so the machine halts in step ones + 1.
inline void plusOne(Machine& m, int ones) {
    setRule(m, 1, 1, "1", "R", "1");
    setRule(m, 1, 0, "1", "S");
    for (int k = 50; k < 50 + ones; ++k) {
        m.tapeCells[k] = "1";
    }
}

// Prints "1" and moves right on the blank and on "1": never halts.
inline void rightForever(Machine& m) {
    for (int position : {0, 1}) {
        setRule(m, 1, position, "1", "R", "1");
    }
}

} // namespace bandomat::testing
