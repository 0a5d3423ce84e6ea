// One step as the real phases decide it on a fresh engine, as Start leaves it: the read phase
// in a state over the text under the head, the react phase after it, and whether a run goes on.
// The run without a window keeps these decisions; the state diagram draws them.
#pragma once

#include "core/machine.h"
#include "core/react_phase.h"
#include "core/read_phase.h"

namespace bandomat {

struct StepDecision {
    ReadOutcome read;   // with the opening lines of step 1
    ReactAction action; // the react phase's print, next state and move
    // Fehler or Abbruch: the run ends after this step, with a halt or a "Stop: " line.
    bool ends = false;

    // The step is a halting rule: the run ends, and the react phase still switches the buttons.
    bool halts() const { return ends && action.switchButtons; }
    // The step wrote a "Stop: " line (Fehler).
    bool stops() const { return read.fehler; }
};

// The step of `state` (1 to 8) with the head on `head`, the text there as `machine` gives it.
StepDecision decideStep(MachineAccess& machine, int state, int head);

} // namespace bandomat
