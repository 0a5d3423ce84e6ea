// A machine stepping without a window: a Machine, the step engine and the two phase buttons,
// with the protocol kept as lines. Its phases are the window's (applyReadPhase and
// applyReactPhase over a StepSurface of plain values; the frame, the digit strip and the view
// have nothing to show here), so tests, benchmarks, soak runs and the command line drive the
// real step headless. It is a RunHost, so runMachine can run it with a clock and an event
// pump; runToEnd runs the passes without waiting.
#pragma once

#include "core/machine.h"
#include "core/run_loop.h"
#include "core/step_engine.h"
#include "core/step_surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bandomat {

class HeadlessRun : public RunHost, private StepSurface {
public:
    explicit HeadlessRun(Machine& machine) : machine_(machine) {}

    Machine& machine() { return machine_; }
    const Machine& machine() const { return machine_; }
    StepEngine engine;

    // The window's state as a headless run keeps it.
    bool lesenEnabled = true; // Command3; "Reagieren" (Command4) is enabled when this is false
    bool stopShown = false;   // picStop
    std::optional<int> highlightedRow;
    std::int64_t tapeEnds = 0; // head moves that met an end of the tape (the message box)
    std::vector<std::string> protocol;
    bool keepProtocol = true; // false: lines are dropped (benchmarks, soak runs)
    int delay = 1;            // hscZeit in ms
    bool windowClosing = false;

    // Command3_Click: the read phase.
    void read();
    // Command4_Click: the react phase (Ausfuehren).
    void react();
    // One whole step as "Lesen" then "Reagieren" would do it.
    void step() {
        read();
        react();
    }
    // Start without the waits: the reset, then at most `maxPasses` passes while the loop test
    // holds. Returns the number of passes.
    std::int64_t runToEnd(std::int64_t maxPasses);

    // RunHost
    void resetForStart() override;
    bool readEnabled() const override { return lesenEnabled; }
    bool reactEnabled() const override { return !lesenEnabled; }
    void runReadPhase() override { read(); }
    void runReactPhase() override { react(); }
    bool fehler() const override { return engine.Fehler; }
    bool abbruch() const override { return engine.Abbruch; }
    int delayMs() const override { return delay; }
    bool closing() const override { return windowClosing; }

private:
    // StepSurface over the values above (closing() is the RunHost's).
    int state() const override { return machine_.state; }
    int head() const override { return machine_.head; }
    void slidePhaseFrame(Phase) override {}
    void showStepCount(const StepCounter&) override {}
    void appendProtocol(std::vector<std::string>& lines) override;
    void redrawDigitStrip() override {}
    void highlightRow(int row) override { highlightedRow = row; }
    void showStopPicture() override { stopShown = true; }
    void offerPhase(Phase phase) override { lesenEnabled = phase == Phase::Lesen; }
    void printIntoHeadCell(const std::string& text) override;
    void setState(int newState) override { machine_.state = newState; }
    void moveHead(Move move) override;

    Machine& machine_;
};

} // namespace bandomat
