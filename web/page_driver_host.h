// The run driver's host in the browser page, which cannot wait inside a handler: every frame a
// handler puts on the driver's stack returns to the page at once, and the page's timer calls
// wake() when the driver asked for it (the delay of a run's wait, the 10 ms pause of a scroll,
// at once for a scroll's yield). A run's wait also ends when an event has been handled, as
// the Qt window's wait in its event pump does: the page calls eventHandled() after each one.
#pragma once

#include "core/run_driver.h"

#include <deque>
#include <functional>

namespace bandomat::web {

class PageDriverHost final : public DriverHost {
public:
    // `closing` tells whether the program is ending; `armTimer(ms)` asks the page to call
    // wake() once after that many milliseconds (a later request replaces an earlier one).
    PageDriverHost(std::function<bool()> closing, std::function<void(double)> armTimer)
        : closing_(std::move(closing)), armTimer_(std::move(armTimer)) {}

    void drive(RunDriver& driver) { driver_ = &driver; }

    bool closing() const override { return closing_(); }
    void post(std::function<void()> task) override;
    void awaitFrames(std::size_t depth) override;

    // The page's timer: runs what was posted, then lets the driver go on.
    void wake();
    // An event has been handled: a run's wait goes on at once, as after an event in Qt.
    void eventHandled();

private:
    void arm(double milliseconds);

    std::function<bool()> closing_;
    std::function<void(double)> armTimer_;
    RunDriver* driver_ = nullptr;
    std::deque<std::function<void()>> posted_;
    Wake::Kind waiting_ = Wake::Kind::Idle;
    bool waking_ = false;
};

} // namespace bandomat::web
