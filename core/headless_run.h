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

class HeadlessRun : public RunHost {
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
    // The step's effects on the values above. Final, so the step calls them directly.
    class Surface final : public StepSurface {
    public:
        explicit Surface(HeadlessRun& run) : run_(run) {}
        int state() const override { return run_.machine_.state; }
        int head() const override { return run_.machine_.head; }
        void slidePhaseFrame(Phase) override {}
        void showStepCount(const StepCounter&) override {}
        void appendProtocol(std::vector<std::string>& lines) override {
            if (run_.keepProtocol) {
                keep(lines);
            }
        }
        void redrawDigitStrip() override {}
        void highlightRow(int row) override { run_.highlightedRow = row; }
        void showStopPicture() override { run_.stopShown = true; }
        void offerPhase(Phase phase) override { run_.lesenEnabled = phase == Phase::Lesen; }
        void printIntoHeadCell(const std::string& text) override {
            run_.machine_.tapeCells.at(run_.machine_.head) = text;
        }
        void setState(int newState) override { run_.machine_.state = newState; }
        void moveHead(Move move) override {
            int& head = run_.machine_.head;
            const HeadMove moved = move == Move::L ? headMoveLeft(head) : headMoveRight(head);
            if (moved.tapeEnd) {
                ++run_.tapeEnds; // the window's tape-end box
            }
            head = moved.head;
        }
        bool closing() const override { return run_.closing(); }

    private:
        void keep(std::vector<std::string>& lines); // moved onto the end of the protocol
        HeadlessRun& run_;
    };

    Machine& machine_;
};

} // namespace bandomat
