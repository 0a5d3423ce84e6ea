#include "ui/qt_event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <thread>

namespace bandomat {

QtEventPump::QtEventPump() {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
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

void sleepAtLeast(std::chrono::nanoseconds pause) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point end = Steady::now() + pause;
    for (Steady::time_point now = Steady::now(); now < end; now = Steady::now()) {
        std::this_thread::sleep_for(end - now);
    }
}

} // namespace bandomat
