// The window as the core's run driver sees it.
#include "ui/window/run_host.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/run/qt_event_pump.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/exit_watch.h"
#include "ui/window/frm_turing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace bandomat {

void WindowRunHost::resetForStart() {
    setText(window_.txtSchritte, QStringLiteral("0"));
    window_.engine.start(); // Schrittzahl 0, Abbruch and Fehler false; the kept action stays
    window_.Text1->clear();
    setShown(window_.picStop, false);
}

// A Qt widget also counts as disabled while a parent is disabled, so this can be false without the
// button itself having been switched off.
bool WindowRunHost::readEnabled() const {
    return window_.Command3->isEnabled();
}

bool WindowRunHost::reactEnabled() const {
    return window_.Command4->isEnabled();
}

void WindowRunHost::runReadPhase() {
    // Calls the handler directly, not through the button, so a disabled Command3 does not stop the
    // phase; readEnabled() is a separate question.
    window_.Command3_Click();
}

void WindowRunHost::runReactPhase() {
    window_.Command4_Click();
}

bool WindowRunHost::fehler() const {
    return window_.Fehler;
}

bool WindowRunHost::abbruch() const {
    return window_.Abbruch;
}

int WindowRunHost::delayMs() const {
    // Read afresh at each call, so moving the bar during a run changes the next delay asked for.
    return window_.hscZeit->value();
}

bool WindowRunHost::closing() const {
    return window_.closing();
}

void WindowScrollView::setViewValue(int value) {
    // Qt clamps the value to the bar's range and signals only a real change, so setting the
    // present value again moves nothing.
    window_.hscBand->setValue(value);
}

bool WindowDriverHost::closing() const {
    return window_.closing();
}

void WindowDriverHost::post(std::function<void()> task) {
    // With the window as context object, a task still queued when the window is destroyed is
    // dropped instead of run.
    QTimer::singleShot(0, &window_, std::move(task));
}

void WindowDriverHost::awaitFrames(std::size_t depth) {
    const ExitWatch::Scope watched(window_); // QCoreApplication::exit ends it too
    QtEventPump pump;
    // With two frames on the stack and depth 1, this returns once the upper one is gone, leaving
    // the lower to the handler that waits for it.
    driveDownTo(window_.driver_, depth, pump);
}

} // namespace bandomat
