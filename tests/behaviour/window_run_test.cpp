// The run of the window's behaviour over the fake surface, waited for in the two ways a view
// can: inside the handler that started it (the Qt window) and from a timer after returning (the
// page). A machine that walks right on the blank scrolls the view in its eleventh step; the
// cases press Start and Stop during that scroll and end the program in it. Both ways must write
// the same controls in the same order at the same times, and the step that scrolls must be
// over (its "Lesen" offered) only once the scroll has ended.
#include "behaviour/window_behaviour.h"

#include "fake_surface.h"
#include "tests/core/run_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace bandomat {
namespace {

using namespace bandomat::testing;

enum class Waiting { InHandlers, FromATimer };

struct TestWaiting final : RunWaiting {
    TestWaiting(FakeClock& c, ScriptedPump& p, Waiting w) : clock(c), pump(p), waiting(w) {}
    FakeClock& clock;
    ScriptedPump& pump;
    Waiting waiting;

    void post(std::function<void()> task) override { pump.posted.push_back(std::move(task)); }
    void awaitFrames(RunDriver& driver, std::size_t depth) override {
        if (waiting == Waiting::InHandlers) {
            driveDownTo(driver, depth, pump);
        }
    }
    RunClock::time_point now() const override { return clock.t; }
};

// The window started over the fake surface: blank and "1", one state, the delay 1 ms, the
// rule "on the blank print 1, go right, stay in state 1".
struct Window {
    explicit Window(Waiting w) : waiting(clock, pump, w) {
        surface.changed = [this](ControlId id) {
            times.push_back(std::to_string(clock.elapsed().count()) + " " + objectName(id));
            behaviour.changed(id);
        };
        surface.at({Control::txtAlphabet, 1}).text = "1";
        for (const auto& [control, minimum, maximum, value] :
             {std::tuple{Control::vscAlphaAnz, 1, 12, 2}, std::tuple{Control::vscAnzZu, 1, 10, 1},
              std::tuple{Control::vscStartZu, 1, 1, 1}, std::tuple{Control::hscZeit, 1, 1000, 1}}) {
            FakeSurface::State& s = surface.at({control});
            s.minimum = minimum;
            s.maximum = maximum;
            s.value = value;
        }
        surface.at({Control::Command4}).enabled = false;
        behaviour.setRunWaiting(&waiting);
        behaviour.Form_Load();
        SurfaceMachine machine(surface);
        const int row = rowIndex(1, 0);
        machine.setCell(Column::Print, row, "1");
        machine.setCell(Column::Move, row, "R");
        machine.setCell(Column::NextState, row, "1");
        surface.writes.clear();
        times.clear();
    }

    FakeClock clock;
    ScriptedPump pump{clock};
    TestWaiting waiting;
    FakeSurface surface;
    WindowBehaviour behaviour{surface};
    std::vector<std::string> times; // every change handler run, with its time
};

// Step k reads at (k - 1) x (1 ms + 1 ns); step 11's scroll sets the view 55 times, 10 ms apart.
constexpr nanoseconds kStep{milliseconds(1) + nanoseconds(1)};
constexpr nanoseconds kScrollOf11 = 10 * kStep;
constexpr nanoseconds kPass = milliseconds(10);

struct Press {
    int pass; // during the scroll of step 11, in the yield before this pass
    enum { Start, Stop, End } what;
};

struct Outcome {
    std::vector<std::string> writes;
    std::vector<std::string> times;
    std::vector<std::string> protocol;
    std::vector<bool> lesenDuringTheScroll; // Command3 enabled at each press
    std::int64_t steps = 0;
    int head = 0;
};

Outcome play(const std::vector<Press>& presses, Waiting waiting) {
    Window w(waiting);
    Outcome o;
    for (const Press& p : presses) {
        w.pump.script.push_back({kScrollOf11 + p.pass * kPass, [&w, &o, p] {
                                     o.lesenDuringTheScroll.push_back(
                                         w.surface.enabled({Control::Command3}));
                                     if (p.what == Press::Start) {
                                         w.behaviour.Command2_Click();
                                     } else if (p.what == Press::Stop) {
                                         w.behaviour.Command1_Click();
                                     } else {
                                         w.surface.endProgram();
                                     }
                                 }});
    }
    // A run that goes on is stopped 80 passes after the scroll began.
    w.pump.script.push_back({kScrollOf11 + 80 * kPass, [&w] { w.behaviour.Command1_Click(); }});
    w.behaviour.Command2_Click();
    if (waiting == Waiting::FromATimer) {
        driveFromATimer(w.behaviour.driver(), w.pump);
    } else {
        while (w.pump.runNext()) {
        }
    }
    o.writes = w.surface.writes;
    o.times = w.times;
    o.protocol = w.surface.at({Control::Text1}).lines;
    o.steps = w.behaviour.Schrittzahl.value();
    o.head = w.behaviour.Kopf;
    return o;
}

TEST(WindowRun, BothWaysWriteTheSameAndTheStepEndsAfterItsScroll) {
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::int64_t steps; // of the last run
        int head;
    } cases[] = {
        // Stopped during the scroll: the run ends after step 11 and its wait.
        {"Stop", {{5, Press::Stop}}, 11, 61},
        // A Start put off during the scroll, then cancelled by a Stop.
        {"StartThenStop", {{5, Press::Start}, {10, Press::Stop}}, 11, 61},
        // A Start after the Stop begins once the scroll has ended, from cell 61, counting
        // afresh; its tenth step (to cell 71, ten cells and more from the shown 60.9) scrolls,
        // and the Stop 80 passes after the first scroll began comes in that scroll.
        {"StopThenStart", {{5, Press::Stop}, {10, Press::Start}}, 10, 71},
        // The program ends during the scroll: nothing after it.
        {"End", {{5, Press::End}}, 11, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome inHandlers = play(c.presses, Waiting::InHandlers);
        const Outcome fromATimer = play(c.presses, Waiting::FromATimer);
        EXPECT_EQ(fromATimer.writes, inHandlers.writes);
        EXPECT_EQ(fromATimer.times, inHandlers.times);
        EXPECT_EQ(fromATimer.protocol, inHandlers.protocol);
        EXPECT_EQ(fromATimer.steps, c.steps);
        EXPECT_EQ(fromATimer.head, c.head);
        EXPECT_EQ(inHandlers.steps, c.steps);
        EXPECT_EQ(inHandlers.head, c.head);
        // During the scroll the step is still in its react phase: "Lesen" not yet offered.
        EXPECT_EQ(fromATimer.lesenDuringTheScroll, std::vector<bool>(c.presses.size(), false));
        EXPECT_EQ(inHandlers.lesenDuringTheScroll, fromATimer.lesenDuringTheScroll);
    }
}

} // namespace
} // namespace bandomat
