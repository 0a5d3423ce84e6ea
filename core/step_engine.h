// The run variables of the two phases and their bookkeeping, the same for the window and for a
// headless run: Schrittzahl, Fehler, Abbruch and the kept action. read() performs the
// bookkeeping of a read phase (Fehler cleared, the step counted, the decision taken and kept)
// and hands back what the window shows; react() is the decision of Ausfuehren.
#pragma once

#include "core/kept_action.h"
#include "core/machine.h"
#include "core/react_phase.h"
#include "core/read_phase.h"
#include "core/step_counter.h"

namespace bandomat {

class StepEngine {
public:
    StepCounter Schrittzahl;
    bool Fehler = false;
    bool Abbruch = false;
    KeptAction kept; // Druckzeichen, Zugbefehl, NeuerZustand

    // Read phase (Command3_Click) in state Zustand with the head on cell Kopf: Fehler = false,
    // counts the step, decides, keeps the action and sets Fehler and Abbruch from the outcome.
    // The outcome's lines include the opening lines.
    ReadOutcome read(MachineAccess& machine, int Zustand, int Kopf);

    // Ausfuehren's decision with the state count M as it is now.
    ReactAction react(int stateCount) const { return reactPhase(kept, Fehler, stateCount); }

    // Start: the counter back to 0, both flags cleared. The kept action stays.
    void start();

    // The stop button (Command1_Click): Abbruch = true, nothing else.
    void stop() { Abbruch = true; }
};

} // namespace bandomat
