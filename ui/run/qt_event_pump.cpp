// The run's event pump over Qt's event loop, blocking until an event or a deadline.
#include "ui/run/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <sys/prctl.h>

#include <thread>

namespace bandomat {

QtEventPump::QtEventPump() : savedSlack_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    // The system may let a blocking wait overrun by its timer slack (50 us by default);
    // a run of 1 ms waits wants them to end on time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

QtEventPump::~QtEventPump() {
    if (savedSlack_ > 0) {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(savedSlack_), 0, 0, 0);
    }
}

void QtEventPump::handleEventsUntil(RunClock::time_point deadline) {
    const RunClock::duration left = deadline - RunClock::now();
    if (left <= RunClock::duration::zero()) {
        // Deadline reached: handle what is pending and let the caller see the time.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // The timer's resolution is a millisecond; rounding up keeps the wake-up at or after the
    // deadline, so the caller never comes back a moment too early and asks again.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
    wake_.start(static_cast<int>(ms.count()));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void QtEventPump::handleEvents() {
    QCoreApplication::processEvents();
}

void QtEventPump::sleepUntil(RunClock::time_point until) {
    sleepAtLeast(until - RunClock::now());
}

void sleepAtLeast(std::chrono::nanoseconds pause) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point end = Steady::now() + pause;
    for (Steady::time_point now = Steady::now(); now < end; now = Steady::now()) {
        std::this_thread::sleep_for(end - now);
    }
}

} // namespace bandomat
