// The window as the core's run driver sees it. WindowRunHost gives a run the phase buttons, the
// phases (Command3_Click, Command4_Click), the flags, the delay of hscZeit, Start's reset and
// the closing flag. WindowScrollView gives a scroll the scroll bar hscBand. WindowDriverHost
// gives the driver the closing flag, the event queue (a single-shot timer) for what a scroll
// put off, and the window's way of waiting: a handler that put a run or a scroll on the stack
// drives it to its end there and then, in a QtEventPump, so it returns when the run or the
// scroll is over, as the handlers always have.
#pragma once

#include "core/run_driver.h"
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

class WindowScrollView final : public ScrollView {
public:
    explicit WindowScrollView(frmTuring& window) : window_(window) {}

    void setViewValue(int value) override; // hscBand; the strip follows in hscBand_Change

private:
    frmTuring& window_;
};

class WindowDriverHost final : public DriverHost {
public:
    explicit WindowDriverHost(frmTuring& window) : window_(window) {}

    bool closing() const override;
    void post(std::function<void()> task) override; // a zero-time single shot on the window
    // Drives the window's driver back to `depth` frames in a QtEventPump (its scroll pauses
    // sleep and handle no events), watched for QCoreApplication::exit.
    void awaitFrames(std::size_t depth) override;

private:
    frmTuring& window_;
};

} // namespace bandomat
