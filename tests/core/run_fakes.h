// Fakes for the run loop: a clock that stands still until the pump moves it, an event pump
// playing a script of timed events, and a window over a headless machine that notes the time
// of every read phase.
#pragma once

#include "core/headless_run.h"
#include "core/run_driver.h"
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
// before an event runs, so an event may start a nested run that pumps on. Tasks posted to the
// event queue come before the script; a yield handles them and every scripted event that is
// due; a pause only moves the clock.
struct ScriptedPump : EventPump {
    struct Event {
        nanoseconds when;
        std::function<void()> action;
    };
    explicit ScriptedPump(FakeClock& c) : clock(c) {}

    FakeClock& clock;
    std::deque<Event> script;
    std::deque<std::function<void()>> posted;
    int calls = 0;
    int yields = 0;
    int nesting = 0;    // events being handled on the stack now
    int maxNesting = 0; // and at most

    void handleEventsUntil(RunClock::time_point deadline) override {
        ++calls;
        if (runPosted()) {
            return;
        }
        if (!script.empty() && at(script.front().when) <= deadline) {
            runScripted();
            return;
        }
        clock.t = std::max(clock.t, deadline + nanoseconds(1));
    }

    void handleEvents() override {
        ++yields;
        while (runPosted()) {
        }
        while (!script.empty() && at(script.front().when) <= clock.t) {
            runScripted();
        }
    }

    void sleepUntil(RunClock::time_point until) override { clock.t = std::max(clock.t, until); }

    // An idle event loop: the next posted task, else the next scripted event when its time
    // has come. False when there is neither.
    bool runNext() {
        if (runPosted()) {
            return true;
        }
        if (script.empty()) {
            return false;
        }
        runScripted();
        return true;
    }

private:
    void handle(const std::function<void()>& action) {
        maxNesting = std::max(maxNesting, ++nesting);
        action();
        --nesting;
    }
    bool runPosted() {
        if (posted.empty()) {
            return false;
        }
        const std::function<void()> task = std::move(posted.front());
        posted.pop_front();
        handle(task);
        return true;
    }
    void runScripted() {
        const Event event = script.front();
        script.pop_front();
        clock.t = std::max(clock.t, at(event.when));
        handle(event.action);
    }
};

// The page's event loop: after a handler, and whenever the timer it armed fires, it calls the
// driver again; while nothing runs it waits for the next event.
inline void driveFromATimer(RunDriver& driver, ScriptedPump& pump) {
    for (;;) {
        const Wake wake = driver.resume();
        switch (wake.kind) {
        case Wake::Kind::Idle:
            if (!pump.runNext()) {
                return;
            }
            break;
        case Wake::Kind::Events:
            pump.handleEvents();
            break;
        case Wake::Kind::Deadline:
            pump.handleEventsUntil(wake.at);
            break;
        case Wake::Kind::Pause:
            pump.sleepUntil(wake.at);
            break;
        }
    }
}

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
