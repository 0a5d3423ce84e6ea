// The driver of runs and scrolls over a fake window, driven in the two ways a window can:
// waiting inside its handlers (the Qt window: every handler that puts a run or a scroll on the
// stack drives it to its end there, through the scripted pump), and returning to its event loop
// at once (the page: a timer calls the driver again when it asked to be woken). Every case runs
// both ways and must note the same effects at the same times.
#include "core/run_driver.h"

#include "run_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bandomat {
namespace {

using namespace bandomat::testing;
using Times = std::vector<nanoseconds>;

enum class Waiting { InHandlers, FromATimer };

constexpr std::int64_t kMostSteps = 500; // more than any case runs

// A window over a headless machine whose head moves re-centre a view through the driver, as
// KopfZeigen does: the react phase's move scrolls, and the rest of the step ("moved") comes
// once the scroll has ended. It notes every effect with the time it happened.
struct DriverWindow : FakeWindow, DriverHost, ScrollView {
    DriverWindow(Machine& m, FakeClock& c, ScriptedPump& p, Waiting w)
        : FakeWindow(m, c), pump(p), waiting(w) {}

    ScriptedPump& pump;
    Waiting waiting;
    RunDriver driver{clock, *this};
    int view = kStartViewValue;
    std::vector<std::string> log;

    void note(const std::string& what) {
        log.push_back(std::to_string(clock.elapsed().count()) + " " + what);
    }

    // The handlers.
    void Command2_Click() {
        note("start");
        driver.start(*this);
    }
    void Command1_Click() {
        note("stop");
        engine.stop();
        driver.stopPressed();
    }
    void cmdRechts_Click() {
        ++machine().head;
        KopfZeigen();
    }
    void KopfZeigen() { driver.scroll(ViewScroll(view, machine().head), *this); }

    // RunHost
    void resetForStart() override {
        note("reset");
        FakeWindow::resetForStart();
    }
    void runReadPhase() override {
        if (driver.putOffDuringScroll([this] { runReadPhase(); })) {
            return;
        }
        note("read " + std::to_string(engine.Schrittzahl.value() + 1));
        FakeWindow::runReadPhase();
        if (engine.Schrittzahl.value() == kMostSteps) {
            note("too many steps");
            windowClosing = true; // a run that should have ended: the case fails, and ends
        }
    }
    void runReactPhase() override {
        const int head = machine().head;
        FakeWindow::runReactPhase();
        if (machine().head != head) {
            const std::size_t depth = driver.depth();
            KopfZeigen();
            driver.afterFramesAbove(depth, [this] {
                if (!closing()) {
                    note("moved to " + std::to_string(machine().head));
                }
            });
        }
    }

    // DriverHost
    bool closing() const override { return windowClosing; }
    void post(std::function<void()> task) override { pump.posted.push_back(std::move(task)); }
    void awaitFrames(std::size_t depth) override {
        if (waiting == Waiting::InHandlers) {
            driveDownTo(driver, depth, pump);
        }
    }

    // ScrollView
    void setViewValue(int value) override {
        view = value;
        note("view " + std::to_string(value));
    }
};

struct Outcome {
    std::vector<std::string> log;
    Times readTimes;
    nanoseconds end{};
    std::int64_t steps = 0;
    int head = 0;
    int view = 0;
    int maxNesting = 0;
    std::size_t depth = 0;
};

struct Case {
    const char* name;
    void (*machine)(Machine&);
    int delay;
    // The scripted events, set up on the window.
    void (*script)(DriverWindow&);
    // What the user does first (Start unless given).
    void (*first)(DriverWindow&);
};

Outcome play(const Case& c, Waiting waiting) {
    Machine m;
    c.machine(m);
    FakeClock clock;
    ScriptedPump pump(clock);
    DriverWindow w(m, clock, pump, waiting);
    w.delay = c.delay;
    c.script(w);
    if (c.first != nullptr) {
        c.first(w);
    } else {
        w.Command2_Click();
    }
    if (waiting == Waiting::FromATimer) {
        driveFromATimer(w.driver, w.pump);
    } else {
        while (pump.runNext()) {
        }
    }
    return {w.log,  w.readTimes, clock.elapsed(), w.engine.Schrittzahl.value(),
            m.head, w.view,      pump.maxNesting, w.driver.depth()};
}

void forever(Machine& m) {
    rightForever(m);
}
void haltInStep2(Machine& m) {
    plusOne(m, 1);
}

// The times of the cases. With a delay of 1 ms step k reads at (k - 1) x (1 ms + 1 ns); step
// 11 moves the head to cell 61, and its scroll sets the view 55 times, 10 ms apart, from 256.
constexpr nanoseconds kStep{milliseconds(1) + nanoseconds(1)};
constexpr nanoseconds kScrollOf11 = 10 * kStep; // its first pass
constexpr nanoseconds kPass = milliseconds(10);

const Case kCases[] = {
    {"StartDuringAWaitRunsTheInnerRunToItsEnd", forever, 100,
     [](DriverWindow& w) {
         w.pump.script.push_back({milliseconds(50), [&w] { w.Command2_Click(); }});
         w.pump.script.push_back({milliseconds(250), [&w] { w.Command1_Click(); }});
     },
     nullptr},
    {"StopDuringAWait", forever, 1000,
     [](DriverWindow& w) {
         w.pump.script.push_back({milliseconds(300), [&w] { w.Command1_Click(); }});
     },
     nullptr},
    {"DelayLoweredDuringAWait", haltInStep2, 1000,
     [](DriverWindow& w) {
         w.pump.script.push_back({milliseconds(200), [&w] {
                                      w.note("delay 1");
                                      w.delay = 1;
                                  }});
     },
     nullptr},
    {"ClosingDuringAWait", forever, 1000,
     [](DriverWindow& w) {
         w.pump.script.push_back({milliseconds(300), [&w] { w.windowClosing = true; }});
     },
     nullptr},
    {"ClosingDuringAScroll", forever, 1,
     [](DriverWindow& w) {
         w.pump.script.push_back({kScrollOf11 + 3 * kPass, [&w] { w.windowClosing = true; }});
     },
     nullptr},
    {"StartDuringAScrollPutOffThenCancelledByStop", forever, 1,
     [](DriverWindow& w) {
         w.pump.script.push_back({kScrollOf11 + 2 * kPass, [&w] { w.Command2_Click(); }});
         w.pump.script.push_back({kScrollOf11 + 4 * kPass, [&w] { w.Command1_Click(); }});
     },
     nullptr},
    {"StopThenStartDuringAScrollStartsAfterIt", forever, 1,
     [](DriverWindow& w) {
         w.pump.script.push_back({kScrollOf11 + 2 * kPass, [&w] { w.Command1_Click(); }});
         w.pump.script.push_back({kScrollOf11 + 4 * kPass, [&w] { w.Command2_Click(); }});
         w.pump.script.push_back({kScrollOf11 + 60 * kPass, [&w] { w.Command1_Click(); }});
     },
     nullptr},
    {"HeadMoveDuringAWaitScrollsBeforeTheRunGoesOn", forever, 100,
     [](DriverWindow& w) {
         w.pump.script.push_back({milliseconds(30), [&w] {
                                      w.view = 400; // the bar dragged away from the head
                                      w.cmdRechts_Click();
                                  }});
         w.pump.script.push_back({milliseconds(40), [&w] { w.Command1_Click(); }});
     },
     nullptr},
    {"StartDuringAHeadMoveScrollRunsAfterIt", forever, 1,
     [](DriverWindow& w) {
         w.view = 400;
         w.pump.script.push_back({2 * kPass, [&w] { w.Command2_Click(); }});
         w.pump.script.push_back({200 * kPass, [&w] { w.Command1_Click(); }});
     },
     [](DriverWindow& w) { w.cmdRechts_Click(); }},
};

class BothWays : public ::testing::TestWithParam<Case> {};

TEST_P(BothWays, TheSameEffectsAtTheSameTimes) {
    const Case& c = GetParam();
    const Outcome inHandlers = play(c, Waiting::InHandlers);
    const Outcome fromATimer = play(c, Waiting::FromATimer);
    EXPECT_EQ(fromATimer.log, inHandlers.log);
    EXPECT_EQ(fromATimer.end, inHandlers.end);
    EXPECT_EQ(fromATimer.steps, inHandlers.steps);
    EXPECT_EQ(fromATimer.head, inHandlers.head);
    EXPECT_EQ(fromATimer.view, inHandlers.view);
    EXPECT_EQ(inHandlers.depth, 0u);
    EXPECT_EQ(fromATimer.depth, 0u);
    // The page never handles an event inside another one.
    EXPECT_LE(fromATimer.maxNesting, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BothWays, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.name);
                         });

const Case& byName(const std::string& name) {
    for (const Case& c : kCases) {
        if (name == c.name) {
            return c;
        }
    }
    throw std::invalid_argument(name);
}

// What each case must show, checked on the page's way (the cases above hold the other way to it).
Outcome page(const char* name) {
    return play(byName(name), Waiting::FromATimer);
}

std::size_t indexOf(const std::vector<std::string>& log, const std::string& entry) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == entry) {
            return i;
        }
    }
    return log.size();
}

TEST(RunDriver, AStartDuringAWaitRunsToItsEndBeforeTheFirstRunGoesOn) {
    const Outcome o = page("StartDuringAWaitRunsTheInnerRunToItsEnd");
    // The second run resets at 50 ms, reads at once and after its wait, and the stop at 250 ms
    // ends it after that wait; then the first run's wait is over and the same flag ends it.
    EXPECT_EQ(o.readTimes, (Times{{}, milliseconds(50), milliseconds(150) + nanoseconds(1)}));
    EXPECT_EQ(o.end, milliseconds(250) + 2 * nanoseconds(1));
    EXPECT_EQ(o.steps, 2);
    EXPECT_EQ(o.head, 53);
    // Waiting in the handlers, the stop is handled in the second run's wait, which is itself
    // inside the handling of the second Start: the page handles both one after the other.
    const auto nested =
        play(byName("StartDuringAWaitRunsTheInnerRunToItsEnd"), Waiting::InHandlers);
    EXPECT_EQ(nested.maxNesting, 2);
}

TEST(RunDriver, StopDelayAndClosingDuringAWait) {
    const struct {
        const char* name;
        Times reads;
        nanoseconds end;
    } cases[] = {
        {"StopDuringAWait", {{}}, milliseconds(1000) + nanoseconds(1)},
        {"DelayLoweredDuringAWait", {{}, milliseconds(200)}, milliseconds(201) + nanoseconds(1)},
        {"ClosingDuringAWait", {{}}, milliseconds(300)},
    };
    for (const auto& c : cases) {
        const Outcome o = page(c.name);
        EXPECT_EQ(o.readTimes, c.reads) << c.name;
        EXPECT_EQ(o.end, c.end) << c.name;
    }
}

TEST(RunDriver, ClosingDuringAScrollEndsEveryFrameAtOnce) {
    const Outcome o = page("ClosingDuringAScroll");
    EXPECT_EQ(o.steps, 11);
    EXPECT_EQ(o.head, 61);
    EXPECT_EQ(o.view, 258); // 256, 257, 258: the window closed in the yield before 259
    EXPECT_EQ(o.log.back(), std::to_string((kScrollOf11 + 2 * kPass).count()) + " view 258");
}

TEST(RunDriver, AStartPutOffDuringAScrollIsCancelledByALaterStop) {
    const Outcome o = page("StartDuringAScrollPutOffThenCancelledByStop");
    // The run ends after step 11 and its wait; no second reset.
    EXPECT_EQ(o.steps, 11);
    EXPECT_EQ(o.head, 61);
    EXPECT_EQ(std::count_if(o.log.begin(), o.log.end(),
                            [](const std::string& e) { return e.ends_with(" reset"); }),
              1);
    EXPECT_EQ(o.view, 310);
}

TEST(RunDriver, AStartPutOffDuringAScrollBeginsOnceItHasEnded) {
    const Outcome o = page("StopThenStartDuringAScrollStartsAfterIt");
    const nanoseconds lastPass = kScrollOf11 + 54 * kPass;
    const std::string last = std::to_string(lastPass.count()) + " view 310";
    const std::size_t scrollEnd = indexOf(o.log, last);
    ASSERT_LT(scrollEnd, o.log.size());
    // The step that scrolled ends first; the put-off Start then begins in its wait.
    const std::string after = std::to_string((lastPass + kPass).count());
    EXPECT_EQ(o.log.at(scrollEnd + 1), after + " moved to 61");
    EXPECT_EQ(o.log.at(scrollEnd + 2), after + " reset");
    EXPECT_EQ(o.head, 61 + o.steps);
    EXPECT_GT(o.steps, 1);
}

TEST(RunDriver, AScrollStartedDuringAWaitEndsBeforeTheRunGoesOn) {
    const Outcome o = page("HeadMoveDuringAWaitScrollsBeforeTheRunGoesOn");
    // View 400 shows cell 78.9; the head on 52 brings it back to 266, 135 passes, the stop
    // comes during them, and the first run's wait (100 ms) is long over when they end.
    ASSERT_EQ(o.readTimes.size(), 1u);
    EXPECT_EQ(o.steps, 1);
    EXPECT_EQ(o.head, 52);
    EXPECT_EQ(o.view, 266);
    EXPECT_EQ(o.end, milliseconds(30) + 135 * kPass);
}

TEST(RunDriver, AStartDuringAHeadMoveScrollRunsAfterTheScroll) {
    const Outcome o = page("StartDuringAHeadMoveScrollRunsAfterIt");
    const std::size_t start = indexOf(o.log, std::to_string((2 * kPass).count()) + " start");
    // View 400 and the head on 51: 140 passes down to 261; the run begins after the last.
    const std::size_t reset = indexOf(o.log, std::to_string((140 * kPass).count()) + " reset");
    ASSERT_LT(start, o.log.size());
    ASSERT_LT(reset, o.log.size());
    EXPECT_LT(start, reset);
    EXPECT_EQ(o.log.at(reset - 1), std::to_string((139 * kPass).count()) + " view 261");
    EXPECT_EQ(o.readTimes.front(), 140 * kPass);
}

} // namespace
} // namespace bandomat
