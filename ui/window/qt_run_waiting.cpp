// The window's way of waiting for its run driver.
#include "ui/window/qt_run_waiting.h"

#include "ui/run/qt_event_pump.h"
#include "ui/window/exit_watch.h"
#include "ui/window/frm_turing.h"

#include <QTimer>

#include <utility>

namespace bandomat {

void QtRunWaiting::post(std::function<void()> task) {
    QTimer::singleShot(0, &window_, std::move(task));
}

void QtRunWaiting::awaitFrames(RunDriver& driver, std::size_t depth) {
    const ExitWatch::Scope watched(window_); // QCoreApplication::exit ends it too
    QtEventPump pump;
    driveDownTo(driver, depth, pump);
}

} // namespace bandomat
