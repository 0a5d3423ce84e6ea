// The animated re-centring of the tape view, pass by pass.
#include "core/tape_scroll.h"

#include "core/run_driver.h"

namespace bandomat {

namespace {

// A clock that only the scroll's pauses move, and the host's yield and pause as the pump.
class PausedTime final : public Clock, public EventPump, public DriverHost {
public:
    explicit PausedTime(ScrollHost& host) : host_(host) {}

    RunClock::time_point now() const override { return t_; }

    void handleEventsUntil(RunClock::time_point) override { host_.yieldToEvents(); }
    void handleEvents() override { host_.yieldToEvents(); }
    void sleepUntil(RunClock::time_point until) override {
        host_.pause(std::chrono::duration_cast<std::chrono::milliseconds>(until - t_));
        t_ = until;
    }

    bool closing() const override { return host_.closing(); }
    void post(std::function<void()> task) override { task(); }
    void awaitFrames(std::size_t) override {}

private:
    ScrollHost& host_;
    RunClock::time_point t_{};
};

} // namespace

bool runScroll(ViewScroll scroll, ScrollHost& host) {
    PausedTime time(host);
    RunDriver driver(time, time);
    bool completed = true;
    driver.pushScroll(scroll, host, &completed);
    driveDownTo(driver, 0, time);
    return completed;
}

} // namespace bandomat
