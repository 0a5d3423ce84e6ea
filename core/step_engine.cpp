// The engine's read phase and Start's reset.
#include "core/step_engine.h"

namespace bandomat {

ReadOutcome StepEngine::read(MachineAccess& machine, int Zustand, int Kopf) {
    Fehler = false;
    const std::int64_t step = Schrittzahl.advance();
    ReadOutcome out = readPhase(machine, Zustand, Kopf, step);
    // A read that stops early overwrites only the parts it reached; after a bad move cell,
    // Zugbefehl is still the previous one.
    out.keepInto(kept);
    Fehler = out.fehler;
    // Set but never cleared here, so an earlier stop() outlasts this read.
    if (out.abbruch) {
        Abbruch = true;
    }
    return out;
}

void StepEngine::start() {
    Schrittzahl.reset();
    Fehler = false;
    Abbruch = false;
}

} // namespace bandomat
