/*
 * Carries out the two phases on a surface, effect by effect in a fixed order. A read leaves its
 * decision in the engine's kept action, and the react phase turns that into a print, a state
 * change and a head move. Each phase then offers the other, unless Fehler or closing prevents it.
 */
#include "core/step_surface.h"

namespace bandomat {

void applyReadPhase(StepEngine& engine, MachineAccess& machine, StepSurface& surface) {
    surface.slidePhaseFrame(Phase::Lesen);
    ReadOutcome out = engine.read(machine, surface.state(), surface.head());
    surface.showStepCount(engine.Schrittzahl);
    // The surface may move these texts away, so out.lines must not be read afterwards.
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

void applyReactPhase(StepEngine& engine, const MachineAccess& machine, StepSurface& surface) {
    surface.slidePhaseFrame(Phase::Reagieren);
    applyKeptAction(engine, machine, surface);
}

void applyKeptAction(StepEngine& engine, const MachineAccess& machine, StepSurface& surface) {
    // Uses the count as it is now: a kept state 5 becomes 3 if only 3 states remain.
    const ReactAction action = engine.react(machine.stateCount());
    if (action.perform) {
        surface.printIntoHeadCell(action.print);
        surface.setState(action.newState);
        if (action.move != Move::S) {
            surface.moveHead(action.move);
        }
        if (surface.closing()) {
            return; // the program ended during a scroll or the tape-end box
        }
    }
    if (action.switchButtons) {
        surface.offerPhase(Phase::Lesen);
    }
}

} // namespace bandomat
