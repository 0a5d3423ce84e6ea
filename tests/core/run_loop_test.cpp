// The run of Start over a fake host, clock and event pump.
#include "core/run_loop.h"

#include "run_fakes.h"

#include <gtest/gtest.h>

namespace bandomat {
namespace {

using namespace bandomat::testing;
using Times = std::vector<nanoseconds>;
// The fake pump sleeps to 1 ns past the deadline, so a wait that runs out undisturbed ends at its
// delay plus this.
constexpr nanoseconds ns1{1};

// A machine, a fake clock and event pump, and the window that runs the machine on them.
struct RunSetup {
    // The order of these members matters: pump and window hold references to the machine and clock
    // declared before them.
    Machine m;
    FakeClock clock;
    ScriptedPump pump{clock};
    FakeWindow window{m, clock};
};

// Gives the tests the setup's members by name. The table test below builds a RunSetup per case
// instead, so that its clock starts at zero each time.
class RunMachine : public ::testing::Test, protected RunSetup {};

// The delay is read again after each pump call and counted from the start of the wait, not from
// the event. A wait is over once more than the delay has passed: lowered to 1 at 200 ms it ends
// there, but lowered to 999 at exactly 999 ms it needs a second pump call and ends 1 ns later.
// Raised from 10 to 1000 at 5 ms, it lasts until 1000 ms.
TEST(WaitDelay, TheDeadlineFollowsTheLiveDelay) {
    enum class Kind { None, SetDelay, Close, Other };
    const struct {
        const char* name;
        int delay;
        Kind kind;
        milliseconds when;
        int newDelay;
        bool elapsed;
        nanoseconds end;
        int pumpCalls;
    } cases[] = {
        {"plain wait", 1000, Kind::None, {}, 0, true, milliseconds(1000) + ns1, 1},
        {"lowered to 1", 1000, Kind::SetDelay, milliseconds(200), 1, true, milliseconds(200), 1},
        {"raised", 10, Kind::SetDelay, milliseconds(5), 1000, true, milliseconds(1000) + ns1, 2},
        {"lowered to now", 1000, Kind::SetDelay, milliseconds(999), 999, true,
         milliseconds(999) + ns1, 2},
        {"closing", 1000, Kind::Close, milliseconds(200), 0, false, milliseconds(200), 1},
        {"other event", 1000, Kind::Other, milliseconds(200), 0, true, milliseconds(1000) + ns1, 2},
    };
    for (const auto& c : cases) {
        RunSetup run;
        FakeClock& clock = run.clock;
        ScriptedPump& pump = run.pump;
        FakeWindow& window = run.window;
        window.delay = c.delay;
        if (c.kind != Kind::None) {
            // The event runs inside waitDelay below, while the captured window and case are still
            // alive. For Kind::Other it changes nothing, yet it ends the pump call, so the wait
            // has to pump again.
            pump.script.push_back({c.when, [&window, &c] {
                                       if (c.kind == Kind::SetDelay) {
                                           window.delay = c.newDelay;
                                       } else if (c.kind == Kind::Close) {
                                           window.windowClosing = true;
                                       }
                                   }});
        }
        EXPECT_EQ(waitDelay(window, clock, pump), c.elapsed) << c.name;
        EXPECT_EQ(clock.elapsed(), c.end) << c.name;
        EXPECT_EQ(pump.calls, c.pumpCalls) << c.name;
    }
}

// Cells 50 and 51 hold "1", so steps 1 and 2 move right and step 3 halts on the blank in cell 52.
// Read and react share a pass, with one wait after each pass.
TEST_F(RunMachine, HaltInTheThirdStepEndsAfterTheThirdWait) {
    plusOne(m, 2);
    window.delay = 10;
    window.engine.Abbruch = true; // the stop button pressed before: Start clears it
    window.protocol = {"old line"};
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Finished);
    EXPECT_EQ(window.readTimes, (Times{{}, milliseconds(10) + ns1, milliseconds(20) + 2 * ns1}));
    // The halt is found at 20 ms + 2 ns, but the run still goes through the wait after that pass
    // before it ends.
    EXPECT_EQ(clock.elapsed(), milliseconds(30) + 3 * ns1);
    EXPECT_EQ(pump.calls, 3);
    EXPECT_EQ(window.engine.Schrittzahl.value(), 3);
    EXPECT_TRUE(window.stopShown);
    EXPECT_TRUE(window.readEnabled());
    // Two moving steps write seven lines each and the halting step six, as it has no next-state
    // line: 20 in all. The old line is gone.
    EXPECT_EQ(window.protocol.size(), 3u * 7 - 1);
    EXPECT_EQ(window.protocol.front(), "");
    EXPECT_EQ(window.protocol.back(), "Maschine geht in den Haltezustand! ");
    EXPECT_EQ(m.tapeCells[52], "1");
    EXPECT_EQ(m.head, 52);
}

// The stop button only sets a flag, and the wait does not look at it. Pressed at 300 ms, it takes
// effect at 1000 ms + 1 ns, after the single step that moved the head from 50 to 51.
TEST_F(RunMachine, StopDuringAWaitEndsTheRunAfterThatWait) {
    rightForever(m);
    window.delay = 1000;
    pump.script.push_back({milliseconds(300), [this] { window.engine.stop(); }});
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Finished);
    EXPECT_EQ(window.readTimes, (Times{{}}));
    EXPECT_EQ(clock.elapsed(), milliseconds(1000) + ns1);
    EXPECT_EQ(m.head, 51);
}

// At 200 ms the new delay of 1 ms has long passed, so the first wait ends there without the extra
// nanosecond. The second wait uses the new delay from the start: 200 + 1 ms, plus 1 ns.
TEST_F(RunMachine, DelayLoweredDuringAWaitEndsItAtOnce) {
    plusOne(m, 1);
    window.delay = 1000;
    pump.script.push_back({milliseconds(200), [this] { window.delay = 1; }});
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Finished);
    EXPECT_EQ(window.readTimes, (Times{{}, milliseconds(200)}));
    EXPECT_EQ(clock.elapsed(), milliseconds(201) + ns1);
}

// The failed step still costs one wait. React does nothing after an error, so reading stays
// enabled and the next start can begin with a read.
TEST_F(RunMachine, EmptyTableStopsInOnePass) {
    window.delay = 5;
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Finished);
    EXPECT_EQ(window.protocol.size(), 6u);
    EXPECT_EQ(window.protocol.back(), "Stop: Zugbefehl nicht korrekt!");
    EXPECT_EQ(window.engine.Schrittzahl.text(), " 1");
    EXPECT_EQ(clock.elapsed(), milliseconds(5) + ns1);
    EXPECT_TRUE(window.readEnabled());
}

TEST_F(RunMachine, StartAgainDuringAWaitRunsANestedRunToItsEnd) {
    rightForever(m);
    window.delay = 100;
    // Preset to the result that is not expected, so the check below also fails if the nested run
    // never takes place.
    RunLoopExit inner = RunLoopExit::Closing;
    nanoseconds innerEnd{};
    // Runs inside the first run's wait, so both runs share window, clock and pump on one call
    // stack. The nested run reads at 50 ms and again at 150 ms + 1 ns.
    pump.script.push_back({milliseconds(50), [&] {
                               inner = runMachine(window, clock, pump);
                               innerEnd = clock.elapsed();
                           }});
    // Falls into the nested run's second wait, which began at 150 ms + 1 ns. At 250 ms that wait
    // is 1 ns short of its delay, so it takes one more pump call and ends at 250 ms + 2 ns.
    pump.script.push_back({milliseconds(250), [this] { window.engine.stop(); }});
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Finished);
    // The second run resets and runs to its end after its own wait; the first one's wait is
    // then past its deadline, and the flag that ended the second run ends the first as well.
    EXPECT_EQ(inner, RunLoopExit::Finished);
    EXPECT_EQ(innerEnd, milliseconds(250) + 2 * ns1);
    EXPECT_EQ(clock.elapsed(), innerEnd);
    EXPECT_EQ(window.readTimes, (Times{{}, milliseconds(50), milliseconds(150) + ns1}));
    // One call for the nested start, one for the nested run's first wait, and two for its second:
    // the stop event, then the rest of the wait.
    EXPECT_EQ(pump.calls, 4);
    // Protocol and counter started afresh; a single sequence of steps went on along the tape.
    EXPECT_EQ(window.engine.Schrittzahl.value(), 2);
    ASSERT_EQ(window.protocol.size(), 14u);
    EXPECT_EQ(window.protocol[1], "Schritt Nr. 1");
    EXPECT_EQ(window.protocol[8], "Schritt Nr. 2");
    EXPECT_EQ(window.protocol[10], "Gelesenes Zeichen: ");
    // The reset leaves the tape and head alone: one step of the first run and two of the second
    // take the head from 50 to 53.
    EXPECT_EQ(m.head, 53);
}

// Unlike the stop flag, closing is noticed within the wait, so the clock stays at the event's time
// without the extra nanosecond.
TEST_F(RunMachine, ClosingTheWindowDuringAWaitEndsAtOnce) {
    rightForever(m);
    window.delay = 1000;
    pump.script.push_back({milliseconds(300), [this] { window.windowClosing = true; }});
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Closing);
    EXPECT_EQ(clock.elapsed(), milliseconds(300));
    EXPECT_EQ(pump.calls, 1);
    EXPECT_EQ(window.readTimes, (Times{{}}));
}

// The closing flag is seen first by the inner wait and then, as the calls unwind, by the outer
// one. Neither pumps again, which leaves two calls in all.
TEST_F(RunMachine, ClosingDuringANestedRunEndsBothAtOnce) {
    rightForever(m);
    window.delay = 100;
    RunLoopExit inner = RunLoopExit::Finished;
    pump.script.push_back({milliseconds(50), [&] { inner = runMachine(window, clock, pump); }});
    pump.script.push_back({milliseconds(80), [this] { window.windowClosing = true; }});
    EXPECT_EQ(runMachine(window, clock, pump), RunLoopExit::Closing);
    EXPECT_EQ(inner, RunLoopExit::Closing);
    EXPECT_EQ(clock.elapsed(), milliseconds(80));
    EXPECT_EQ(pump.calls, 2);
}

// With reading disabled the pass starts at the react phase and carries out the kept action: print
// "0" into cell 50, then one cell left to 49. It enables reading again but does not read in the
// same pass, so the counter stays at 0.
TEST(RunPass, APassAwaitingReactOnlyReacts) {
    Machine m;
    FakeClock clock;
    FakeWindow window(m, clock);
    window.lesenEnabled = false;
    window.engine.kept = KeptAction{"0", Move::L, 1.0};
    runPass(window);
    EXPECT_TRUE(window.readTimes.empty());
    EXPECT_EQ(window.engine.Schrittzahl.value(), 0);
    EXPECT_EQ(m.tapeCells[50], "0");
    EXPECT_EQ(m.head, 49);
    EXPECT_TRUE(window.readEnabled());
}

} // namespace
} // namespace bandomat
