// The window's behaviour as the run driver sees it (core/run_driver.h): the phase buttons, the
// phases, the flags, the delay and Start's reset for a run; the scroll bar hscBand for a
// scroll; the closing flag. How a run or a scroll is waited for is the view's, RunWaiting:
// the Qt window drives the driver inside the handler that started it, in its event pump, so
// the handler returns once the run or the scroll is over; the page returns at once and drives
// it from a timer. Both get the same decisions in the same order.
#pragma once

#include "core/run_driver.h"
#include "core/run_loop.h"
#include "core/tape_scroll.h"

#include <cstddef>
#include <functional>

namespace bandomat {

class WindowBehaviour;

// The view's way of waiting for the driver.
class RunWaiting {
public:
    virtual ~RunWaiting() = default;
    // Runs `task` from the event queue, once the handler now running has returned.
    virtual void post(std::function<void()> task) = 0;
    // A handler put a run or a scroll on `driver`'s stack, which had `depth` frames before:
    // drive it back to `depth` here (driveDownTo), or return and drive it later.
    virtual void awaitFrames(RunDriver& driver, std::size_t depth) = 0;
    // The clock of the runs' waits and the scrolls' pauses: monotonic.
    virtual RunClock::time_point now() const { return RunClock::now(); }
};

// The view's clock, or the steady clock while there is no view for runs.
class BehaviourClock final : public Clock {
public:
    explicit BehaviourClock(const WindowBehaviour& behaviour) : b_(behaviour) {}
    RunClock::time_point now() const override;

private:
    const WindowBehaviour& b_;
};

// Start's run over the window's controls.
class BehaviourRunHost final : public RunHost {
public:
    explicit BehaviourRunHost(WindowBehaviour& behaviour) : b_(behaviour) {}

    // txtSchritte "0" and Schrittzahl 0, Text1 emptied, Abbruch and Fehler false, picStop hidden.
    void resetForStart() override;
    bool readEnabled() const override;  // Command3
    bool reactEnabled() const override; // Command4
    void runReadPhase() override;       // Command3_Click
    void runReactPhase() override;      // Command4_Click
    bool fehler() const override;
    bool abbruch() const override;
    int delayMs() const override; // hscZeit
    bool closing() const override;

private:
    WindowBehaviour& b_;
};

// KopfZeigen's scroll: the scroll bar hscBand (the strip follows in hscBand_Change).
class BehaviourScrollView final : public ScrollView {
public:
    explicit BehaviourScrollView(WindowBehaviour& behaviour) : b_(behaviour) {}
    void setViewValue(int value) override;

private:
    WindowBehaviour& b_;
};

// The driver's host: the surface's closing flag and the view's way of waiting. Without a view
// for runs (tests of other handlers) nothing is posted and nothing waited for.
class BehaviourDriverHost final : public DriverHost {
public:
    explicit BehaviourDriverHost(WindowBehaviour& behaviour) : b_(behaviour) {}
    bool closing() const override;
    void post(std::function<void()> task) override;
    void awaitFrames(std::size_t depth) override;

private:
    WindowBehaviour& b_;
};

} // namespace bandomat
