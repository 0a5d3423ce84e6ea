// A step decided by a fresh engine's read and react phases.
#include "core/step_decision.h"

#include "core/step_engine.h"

namespace bandomat {

StepDecision decideStep(MachineAccess& machine, int state, int head) {
    StepEngine engine;
    StepDecision decision;
    decision.read = engine.read(machine, state, head);
    decision.action = engine.react(machine.stateCount());
    decision.ends = engine.Fehler || engine.Abbruch;
    return decision;
}

} // namespace bandomat
