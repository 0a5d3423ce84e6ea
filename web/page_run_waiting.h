// How the browser page waits for a run or a scroll: it cannot wait inside a handler, so every
// frame a handler puts on the run driver's stack returns to the page at once, and the page's
// timer calls wake() when the driver asked for it (the delay of a run's wait, the 10 ms pause
// of a scroll, at once for a scroll's yield). A run's wait also ends when an event has been
// handled, as the Qt window's wait in its event pump does: the page calls eventHandled() after
// each one. A handler that starts a run or a scroll drives it at once up to its first wait, as
// the Qt window does before it waits in its event pump. (A scroll's pause handles no events in the
// Qt window; the page cannot hold the browser's events back, so they are handled during it.)
#pragma once

#include "behaviour/window_run.h"

#include <deque>
#include <functional>

namespace bandomat::web {

class PageRunWaiting final : public RunWaiting {
public:
    // `closing` tells whether the program is ending; `armTimer(ms)` asks the page to call
    // wake() once after that many milliseconds (a later request replaces an earlier one);
    // `showBusy(on)` tells the page whether a run, a scroll or a posted task is still to go on
    // by itself (the page shows it as data-busy="1" on its body).
    // `held` tells whether a message box is open: the Qt window's box waits in a loop of its
    // own, above the run's, so no run or scroll goes on until it is closed; the page calls
    // wake() when a box closes.
    PageRunWaiting(RunDriver& driver, std::function<bool()> closing,
                   std::function<void(double)> armTimer, std::function<void(bool)> showBusy,
                   std::function<bool()> held)
        : driver_(driver), closing_(std::move(closing)), armTimer_(std::move(armTimer)),
          showBusy_(std::move(showBusy)), held_(std::move(held)) {}

    void post(std::function<void()> task) override;
    void awaitFrames(RunDriver& driver, std::size_t depth) override;

    // The page's timer: runs what was posted, then lets the driver go on.
    void wake();
    // An event has been handled: a run's wait goes on at once, as after an event in Qt.
    void eventHandled();

private:
    void arm(double milliseconds);
    void drive(); // the driver on to its next wait, and the timer for it

    RunDriver& driver_;
    std::function<bool()> closing_;
    std::function<void(double)> armTimer_;
    std::function<void(bool)> showBusy_;
    std::function<bool()> held_;
    std::deque<std::function<void()>> posted_;
    Wake::Kind waiting_ = Wake::Kind::Idle;
    bool waking_ = false;
};

} // namespace bandomat::web
