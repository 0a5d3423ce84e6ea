// The window as the core's run loop and view scroll see it. WindowRunHost gives runMachine the
// phase buttons, the phases (Command3_Click, Command4_Click), the flags, the delay of hscZeit,
// Start's reset and the closing flag. WindowScrollHost gives runScroll the yield to the event
// queue, the scroll bar hscBand, the 10 ms pause (a sleep) and the closing flag.
#pragma once

#include "core/run_loop.h"
#include "core/tape_scroll.h"

class frmTuring;

namespace bandomat {

class WindowRunHost final : public RunHost {
public:
    explicit WindowRunHost(frmTuring& window) : window_(window) {}

    // txtSchritte "0" and Schrittzahl 0, Text1 emptied, Abbruch and Fehler false, picStop hidden.
    void resetForStart() override;
    bool readEnabled() const override;
    bool reactEnabled() const override;
    void runReadPhase() override;
    void runReactPhase() override;
    bool fehler() const override;
    bool abbruch() const override;
    int delayMs() const override;
    bool closing() const override;

private:
    frmTuring& window_;
};

class WindowScrollHost final : public ScrollHost {
public:
    explicit WindowScrollHost(frmTuring& window) : window_(window) {}

    void yieldToEvents() override; // QCoreApplication::processEvents()
    bool closing() const override;
    void setViewValue(int value) override; // hscBand; the strip follows in hscBand_Change
    void pause(std::chrono::milliseconds pause) override; // sleeps, handles no events

private:
    frmTuring& window_;
};

} // namespace bandomat
