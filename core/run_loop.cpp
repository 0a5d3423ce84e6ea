// The run of Start: the loop test, the passes and the wait of the delay.
#include "core/run_loop.h"

#include "core/run_driver.h"

#include <thread>

namespace bandomat {

void EventPump::sleepUntil(RunClock::time_point until) {
    std::this_thread::sleep_until(until);
}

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

std::optional<RunClock::time_point> waitGoesOnUntil(const RunHost& host, RunClock::time_point t0,
                                                    const Clock& clock) {
    // The delay is read anew every time, so a changed delay acts in this wait.
    const RunClock::time_point deadline = t0 + std::chrono::milliseconds(host.delayMs());
    if (clock.now() > deadline) {
        return std::nullopt;
    }
    return deadline;
}

bool waitDelay(RunHost& host, const Clock& clock, EventPump& pump) {
    const RunClock::time_point t0 = clock.now();
    for (;;) {
        if (host.closing()) {
            return false;
        }
        const auto deadline = waitGoesOnUntil(host, t0, clock);
        if (!deadline) {
            return true;
        }
        pump.handleEventsUntil(*deadline);
    }
}

namespace {

// The driver of a single run: its closing flag is the run's; nothing can be put off on it,
// since nothing but the run is ever on its stack.
class OwnDriverHost final : public DriverHost {
public:
    explicit OwnDriverHost(const RunHost& run) : run_(run) {}
    bool closing() const override { return run_.closing(); }
    void post(std::function<void()> task) override { task(); }
    void awaitFrames(std::size_t) override {}

private:
    const RunHost& run_;
};

} // namespace

RunLoopExit runMachine(RunHost& host, const Clock& clock, EventPump& pump) {
    OwnDriverHost driverHost(host);
    RunDriver driver(clock, driverHost);
    RunLoopExit exit = RunLoopExit::Closing;
    driver.pushRun(host, &exit);
    driveDownTo(driver, 0, pump);
    return exit;
}

} // namespace bandomat
