// The window as the core's run loop and view scroll see it.
#include "ui/window/run_host.h"

#include "ui/controls/control_look.h"
#include "ui/controls/picture_box.h"
#include "ui/run/qt_event_pump.h"
#include "ui/views/protocol_pane.h"
#include "ui/window/frm_turing.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace bandomat {

// Forwards the run loop's and view scroll's requests to the window's controls, handlers and flags.
// Neither host keeps a copy of any state, so each query sees what handlers have changed since the
// last one.
void WindowRunHost::resetForStart() {
    setText(window_.txtSchritte, QStringLiteral("0"));
    window_.engine.start(); // Schrittzahl 0, Abbruch and Fehler false; the kept action stays
    window_.Text1->clear();
    setShown(window_.picStop, false);
}

bool WindowRunHost::readEnabled() const {
    return window_.Command3->isEnabled();
}

bool WindowRunHost::reactEnabled() const {
    return window_.Command4->isEnabled();
}

// Calls the handler directly, so a disabled button does not stop it; the caller has to ask
// readEnabled() first.
void WindowRunHost::runReadPhase() {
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
    return window_.hscZeit->value();
}

bool WindowRunHost::closing() const {
    return window_.closing();
}

// Handlers run inside this call and may change controls or start closing the window, so closing()
// can differ afterwards.
void WindowScrollHost::yieldToEvents() {
    QCoreApplication::processEvents();
}

bool WindowScrollHost::closing() const {
    return window_.closing();
}

void WindowScrollHost::setViewValue(int value) {
    window_.hscBand->setValue(value);
}

void WindowScrollHost::pause(std::chrono::milliseconds pause) {
    sleepAtLeast(pause);
}

} // namespace bandomat
