// How the window waits for a run or a scroll of its behaviour's run driver: inside the handler
// that started it, in a QtEventPump (a run's wait blocks in the event loop until an event or
// its deadline, a scroll's yield handles the pending events, its pause sleeps), watched for
// QCoreApplication::exit; so a handler returns once its run or scroll is over, as the window's
// handlers always have. What a scroll put off goes onto the event queue as a zero-time timer.
#pragma once

#include "behaviour/window_run.h"

class frmTuring;

namespace bandomat {

class QtRunWaiting final : public RunWaiting {
public:
    explicit QtRunWaiting(frmTuring& window) : window_(window) {}

    void post(std::function<void()> task) override;
    void awaitFrames(RunDriver& driver, std::size_t depth) override;

private:
    frmTuring& window_;
};

} // namespace bandomat
