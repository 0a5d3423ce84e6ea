// How a step changes the machine and what the user sees, in one place. The two phases are
// applied here, effect by effect and in the window's order, through StepSurface: the window
// implements it over its controls, HeadlessRun over plain values, the command line's fast run
// (core/machine_run.cpp) over its tape of small codes, and tests with a fake that notes every
// call. So a change to what a step does is made here, and the window, the headless machine and
// the command line all follow.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"
#include "core/phase_frame.h"
#include "core/step_counter.h"
#include "core/step_engine.h"

#include <string>
#include <type_traits>
#include <vector>

namespace bandomat {

// What a step shows and changes besides the machine's cells (those go through MachineAccess).
class StepSurface {
public:
    virtual ~StepSurface() = default;

    virtual int state() const = 0; // Zustand
    virtual int head() const = 0;  // Kopf

    // The phase frame shpSchalten slides to the phase's button.
    virtual void slidePhaseFrame(Phase phase) = 0;
    // txtSchritte shows the counter's number text.
    virtual void showStepCount(const StepCounter& counter) = 0;
    // The read phase's lines go onto the end of the protocol, in order. The surface may move
    // the texts out of `lines`.
    virtual void appendProtocol(std::vector<std::string>& lines) = 0;
    // Picture5 gets a fresh line of random digits.
    virtual void redrawDigitStrip() = 0;
    // The table in its normal colours (TabelleFaerben), then rule row `row` highlighted.
    virtual void highlightRow(int row) = 0;
    // picStop appears beside the head marker.
    virtual void showStopPicture() = 0;
    // Enables the phase's button and disables the other one.
    virtual void offerPhase(Phase phase) = 0;
    // The tape cell under the head gets `text`.
    virtual void printIntoHeadCell(const std::string& text) = 0;
    // The current state becomes `state` (through vscStartZu in the window).
    virtual void setState(int state) = 0;
    // cmdLinks_Click for Move::L, cmdRechts_Click for Move::R: the head moves one cell, the
    // view may scroll, or the tape-end box appears. Never called with Move::S.
    virtual void moveHead(Move move) = 0;
    // True once the window is closing; a head move may yield or hold a message box, and the
    // program can end meanwhile.
    virtual bool closing() const = 0;
};

// The functions below are templates over the machine and the surface, so the effects of a
// surface whose class is final (the window's, HeadlessRun's and the fast run's are) are called
// directly, and the small ones are inlined. `Surface` must derive from StepSurface and `Access`
// from MachineAccess.

// Command3_Click: the frame slides to "Lesen"; the engine reads (Fehler cleared, the step
// counted, the rule checked, the action kept, the move cell upper-cased in `machine`); then
// the counter, the protocol lines, the digit strip, the highlighted row (unless the symbol
// under the head is outside the alphabet), the stop picture (a halting rule) and, when no
// "Stop: " line was written, "Reagieren" offered.
template <typename Access, typename Surface>
void applyReadPhase(StepEngine& engine, Access& machine, Surface& surface) {
    static_assert(std::is_base_of_v<StepSurface, Surface>);
    static_assert(std::is_base_of_v<MachineAccess, Access>);
    surface.slidePhaseFrame(Phase::Lesen);
    ReadOutcome out = engine.read(machine, surface.state(), surface.head());
    surface.showStepCount(engine.Schrittzahl);
    surface.appendProtocol(out.lines);
    surface.redrawDigitStrip();
    if (out.highlightRow) {
        surface.highlightRow(*out.highlightRow);
    }
    if (out.showStop) {
        surface.showStopPicture();
    }
    if (out.offersReact()) {
        surface.offerPhase(Phase::Reagieren);
    }
}

// The end of Ausfuehren, once the head move is over: "Lesen" offered (when `switchButtons`),
// unless the program ended during the head move.
template <typename Surface> void finishKeptAction(bool switchButtons, Surface& surface) {
    if (surface.closing()) {
        return; // the program ended during a scroll or the tape-end box
    }
    if (switchButtons) {
        surface.offerPhase(Phase::Lesen);
    }
}

// A surface whose head move may still go on when moveHead returns (a scroll that a page drives
// from a timer) says so with `static constexpr bool kHeadMoveGoesOn = true` and a member
// afterHeadMove(rest), which calls rest(surface) once the move is over, with a surface as good
// as the one given (the step's may be gone by then). Every other surface finishes at once.
template <typename Surface>
concept HeadMoveGoesOn = Surface::kHeadMoveGoesOn;

// Ausfuehren with a decided action (a ReactAction, or a value with the same members that a
// fast run keeps for a rule): nothing after a "Stop: " line. Otherwise the kept symbol is printed
// under the head, then the state is set, then the head moves, so the head leaves the freshly
// written cell; then, once the move is over, "Lesen" is offered, unless the program ended
// during the head move. This is the only place where a step changes the tape, the state and the
// head.
template <typename Action, typename Surface>
void applyKeptAction(const Action& action, Surface& surface) {
    static_assert(std::is_base_of_v<StepSurface, Surface>);
    if (action.perform) [[likely]] {
        surface.printIntoHeadCell(action.print);
        surface.setState(action.newState);
        if (action.move != Move::S) {
            surface.moveHead(action.move);
            if constexpr (HeadMoveGoesOn<Surface>) {
                surface.afterHeadMove([switchButtons = action.switchButtons](Surface& then) {
                    finishKeptAction(switchButtons, then);
                });
                return;
            }
        }
        finishKeptAction(action.switchButtons, surface);
        return;
    }
    if (action.switchButtons) {
        surface.offerPhase(Phase::Lesen);
    }
}

// Ausfuehren as the window and the headless machine run it: the engine decides with the state
// count as it is now, then the action is applied as above.
template <typename Access, typename Surface>
void applyKeptAction(StepEngine& engine, const Access& machine, Surface& surface) {
    static_assert(std::is_base_of_v<MachineAccess, Access>);
    applyKeptAction(engine.react(machine.stateCount()), surface);
}

// Command4_Click: the frame slides to "Reagieren", then applyKeptAction.
template <typename Access, typename Surface>
void applyReactPhase(StepEngine& engine, const Access& machine, Surface& surface) {
    surface.slidePhaseFrame(Phase::Reagieren);
    applyKeptAction(engine, machine, surface);
}

} // namespace bandomat
